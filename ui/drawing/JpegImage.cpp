// JPEG decoding and encoding through libjpeg, with its errors turned into exceptions at the boundary.
#include "ui/drawing/JpegImage.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>

#include "platform/io/HostFiles.h"
#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Canvas.h"

namespace platform {
namespace {

// Lets libjpeg's fatal errors leave the library by a long jump and come out as C++ exceptions.
// LoadFromData and SaveToData each set up one of these, install OnError and OnMessage and call
// setjmp before the first library call that can fail. OnError formats the text into Message and
// jumps back; the setjmp branch then releases the library object and throws. Base must stay the
// first member, because OnError gets a pointer to it and casts that to the whole struct.
struct TJpegError {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* err = reinterpret_cast<TJpegError*>(info->err);
  (*info->err->format_message)(info, err->Message);
  // libjpeg requires that error_exit does not return.
  std::longjmp(err->Jump, 1);
}

// Swallows warnings and trace messages, so damaged data that libjpeg can work around still
// decodes, with nothing printed.
void OnMessage(j_common_ptr, int) {}

}  // namespace

void TJPEGImage::LoadFromData(std::string_view bytes, const std::string& source) {
  jpeg_decompress_struct info{};
  TJpegError err{};
  info.err = jpeg_std_error(&err.Base);
  err.Base.error_exit = OnError;
  err.Base.emit_message = OnMessage;
  // Everything with a destructor lives before setjmp, so the error jump skips none.
  std::vector<uint32_t> pixels;
  std::vector<unsigned char> row;
  int width = 0, height = 0;
  if (setjmp(err.Jump)) {
    jpeg_destroy_decompress(&info);
    throw EInputError(source, 0, std::string("not a JPEG picture: ") + err.Message);
  }
  jpeg_create_decompress(&info);
  // The library reads straight from bytes without copying, so they must stay alive until decoding
  // ends.
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Checked from the header alone, before the pixel buffer exists. The largest size accepted,
  // 16384 x 16384, already takes 1 GiB at 4 bytes a pixel.
  if (info.image_width > 16384 || info.image_height > 16384) {
    jpeg_destroy_decompress(&info);
    throw EInputError(source, 0, "JPEG picture size out of range");
  }
  // Must come after jpeg_read_header, which sets a default, and before jpeg_start_decompress,
  // which acts on it. It makes greyscale files arrive as three bytes per pixel too.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  pixels.resize(static_cast<size_t>(width) * height);
  row.resize(static_cast<size_t>(width) * 3);
  while (info.output_scanline < info.output_height) {
    unsigned char* rows[] = {row.data()};
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    const int y = static_cast<int>(info.output_scanline);
    jpeg_read_scanlines(&info, rows, 1);
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = row.data() + static_cast<size_t>(x) * 3;
      pixels[static_cast<size_t>(y) * width + x] = 0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  // The picture is replaced only after a complete decode, so a failed load leaves the old pixels
  // in place.
  SetPixels(width, height, std::move(pixels));
}

std::string TJPEGImage::SaveToData(int quality) const {
  jpeg_compress_struct info{};
  TJpegError err{};
  info.err = jpeg_std_error(&err.Base);
  err.Base.error_exit = OnError;
  err.Base.emit_message = OnMessage;
  // With a null buffer, jpeg_mem_dest allocates the memory itself, and the caller has to free it.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<unsigned char> row(static_cast<size_t>(FWidth) * 3);
  if (setjmp(err.Jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    throw Exception(std::string("JPEG encoding failed: ") + err.Message);
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(FWidth);
  info.image_height = static_cast<JDIMENSION>(FHeight);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it is set first; the quality comes afterwards
  // because the defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < FWidth; ++x) {
      uint32_t px = FPixels[static_cast<size_t>(y) * FWidth + x];
      // Packs red, green, blue and drops the alpha byte: 0xFFFF8000 becomes 255, 128, 0.
      row[static_cast<size_t>(x) * 3] = static_cast<unsigned char>(px >> 16);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>(px >> 8);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>(px);
    }
    unsigned char* rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // buffer and size are final only after jpeg_finish_compress.
  std::string out(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

void TJPEGImage::SaveToFile(const std::string& path) const { WriteHostFile(path, SaveToData()); }

void TJPEGImage::Assign(const TPersistent* source) {
  // Falls back to the inherited Assign when AssignPixels reports that it did not take the source.
  if (!AssignPixels<TJPEGImage>(source, false)) TGraphic::Assign(source);
}

void TJPEGImage::AssignTo(TPersistent* dest) const {
  if (!AssignPixelsTo(dest, pf24bit)) TGraphic::AssignTo(dest);
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& rect) const {
  HDC dc = canvas.Handle();
  if (!dc || Empty() || IsRectEmpty(rect)) return;
  for (int j = 0; j < rect.Height(); ++j) {
    // Stretches to fill rect by truncating division, without keeping proportions: a picture 4 wide
    // drawn 2 wide uses columns 0 and 2.
    int sy = static_cast<int>(static_cast<long long>(j) * FHeight / rect.Height());
    for (int i = 0; i < rect.Width(); ++i) {
      int sx = static_cast<int>(static_cast<long long>(i) * FWidth / rect.Width());
      // SetDevicePixel takes device coordinates, so the origin offset is added here.
      dc->SetDevicePixel(rect.Left + i + dc->Offset.X, rect.Top + j + dc->Offset.Y,
                         FPixels[static_cast<size_t>(sy) * FWidth + sx]);
    }
  }
}

}  // namespace platform
