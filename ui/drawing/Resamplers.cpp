// Nearest-pixel and kernel resampling of 32-bit bitmaps.
#include "ui/drawing/Resamplers.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Bitmaps are scaled either by picking one source pixel per destination pixel or by weighing
// several with a kernel. The kernel path first works out, for each axis on its own, which source
// pixels contribute and how much, then applies the columns and after them the rows. Weights come
// straight from the kernel or from a table of samples, which has to be rebuilt whenever the kernel
// or the table size changes.
double TSplineKernel::Filter(double value) const {
  value = std::fabs(value);
  if (value < 1) {
    // The two pieces meet at distance 1, where both give 1/6. At distance 0 the value is 2/3, so
    // even an unscaled copy is slightly smoothed.
    const double tt = value * value;
    return 0.5 * tt * value - tt + 2.0 / 3.0;
  }
  if (value < 2) {
    value = 2 - value;
    return value * value * value / 6.0;
  }
  return 0;
}

TCustomResampler::TCustomResampler(TBitmap32* bitmap) {
  // The bitmap's unique_ptr takes over this very object, so a resampler given a bitmap must be
  // created with new and not deleted by the caller.
  if (bitmap) bitmap->SetResampler(std::unique_ptr<TCustomResampler>(this));
}

std::vector<TColor32> TNearestResampler::Resample(const TBitmap32& source, int width, int height) const {
  std::vector<TColor32> out(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
  // An empty source gives a zero-filled result of the requested size.
  if (source.Empty()) return out;
  for (int y = 0; y < height; ++y) {
    // The product is taken in 64 bits to avoid overflow, and the division rounds down: 4 rows
    // reduced to 2 read rows 0 and 2.
    const int sy = static_cast<int>(static_cast<int64_t>(y) * source.Height() / height);
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>(static_cast<int64_t>(x) * source.Width() / width);
      out[static_cast<size_t>(y) * width + x] = source.Pixel(sx, sy);
    }
  }
  return out;
}

TKernelResampler::TKernelResampler(TBitmap32* bitmap)
    : TCustomResampler(bitmap), FKernel(std::make_unique<TSplineKernel>()) {
  BuildTable();
}

void TKernelResampler::SetKernel(std::unique_ptr<TCustomKernel> kernel) {
  // Ignoring null keeps FKernel set, which Kernel and Weight dereference without a check.
  if (!kernel) return;
  FKernel = std::move(kernel);
  BuildTable();
}

void TKernelResampler::SetTableSize(int value) {
  FTableSize = std::clamp(value, 2, 1024);
  BuildTable();
}

void TKernelResampler::BuildTable() {
  // The two extra samples cover rounding up and the right-hand neighbour in linear mode. Width 2
  // with size 32 gives 66 samples, and a distance just under 2 can read index 64.
  const int n = static_cast<int>(std::ceil(FKernel->GetWidth() * FTableSize)) + 2;
  FTable.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) FTable[static_cast<size_t>(i)] = FKernel->Filter(static_cast<double>(i) / FTableSize);
}

double TKernelResampler::Weight(double distance) const {
  const double d = std::fabs(distance);
  // Besides being the kernel's limit, this keeps the table indexes below within range.
  if (d >= FKernel->GetWidth()) return 0;
  const double at = d * FTableSize;
  switch (FKernelMode) {
    case kmTableNearest:
      // At distance 0.51 and table size 32 the position is 16.32: this mode reads sample 16, the
      // linear mode takes 0.68 of sample 16 and 0.32 of sample 17.
      return FTable[static_cast<size_t>(at + 0.5)];
    case kmTableLinear: {
      const size_t i = static_cast<size_t>(at);
      const double f = at - static_cast<double>(i);
      return FTable[i] * (1 - f) + FTable[i + 1] * f;
    }
    case kmDefault:
      break;
  }
  return FKernel->Filter(d);
}

namespace {

// For each destination position along one axis: the first source index and the normalised weights of the
// source pixels from there on (indexes past the edges repeat the edge pixel).
struct TContributions {
  int First;
  std::vector<double> Weights;
};

std::vector<TContributions> Contributions(const TKernelResampler& r, int sourceCount, int destCount) {
  std::vector<TContributions> out(static_cast<size_t>(destCount));
  const double scale = static_cast<double>(destCount) / sourceCount;
  // Shrinking widens the kernel so that every source pixel counts.
  const double widen = scale < 1 ? 1 / scale : 1;
  // Reducing 8 pixels to 4 gives scale 0.5 and widen 2, so a spline of width 2 reaches 4 source
  // pixels each way.
  const double radius = r.Kernel().GetWidth() * widen;
  for (int d = 0; d < destCount; ++d) {
    // Pixel centres are aligned, not edges. In that 8 to 4 case, d = 0 has its centre at 0.5 and
    // covers source indexes -3 to 4.
    const double centre = (d + 0.5) / scale - 0.5;
    const int lo = static_cast<int>(std::ceil(centre - radius)), hi = static_cast<int>(std::floor(centre + radius));
    TContributions& c = out[static_cast<size_t>(d)];
    c.First = lo;
    double sum = 0;
    for (int i = lo; i <= hi; ++i) {
      // Dividing by widen brings the distance back to the kernel's own units.
      const double w = r.Weight((i - centre) / widen);
      c.Weights.push_back(w);
      sum += w;
    }
    if (sum == 0) {  // a kernel with nothing at these distances: take the nearest pixel
      c.First = static_cast<int>(std::floor(centre + 0.5));
      c.Weights.assign(1, 1.0);
      continue;
    }
    // The weights then add up to 1, so an area of one colour keeps that colour.
    for (double& w : c.Weights) w /= sum;
  }
  return out;
}

// Weighted sums can overshoot a little with kernels that have negative lobes.
uint8_t Channel(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5); }

}  // namespace

std::vector<TColor32> TKernelResampler::Resample(const TBitmap32& source, int width, int height) const {
  std::vector<TColor32> out(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
  // Contributions divides by both the source count and the scale, so neither may be zero.
  if (source.Empty() || width <= 0 || height <= 0) return out;
  const int sw = source.Width(), sh = source.Height();
  const std::vector<TContributions> cols = Contributions(*this, sw, width);
  const std::vector<TContributions> rows = Contributions(*this, sh, height);
  // Horizontal pass: width x source height, four channels each.
  std::vector<double> across(static_cast<size_t>(width) * sh * 4);
  // The intermediate values stay unrounded doubles, so rounding and clamping happen once, after
  // the vertical pass.
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < width; ++x) {
      const TContributions& c = cols[static_cast<size_t>(x)];
      double acc[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < c.Weights.size(); ++k) {
        // Indexes outside the source repeat the edge: First -3 with k = 1 reads column 0.
        const int sx = std::clamp(c.First + static_cast<int>(k), 0, sw - 1);
        const TColor32 px = source.Pixel(sx, y);
        for (int ch = 0; ch < 4; ++ch) acc[ch] += c.Weights[k] * ((px >> (8 * ch)) & 0xFF);
      }
      std::copy(acc, acc + 4, &across[(static_cast<size_t>(y) * width + x) * 4]);
    }
  }
  for (int y = 0; y < height; ++y) {
    const TContributions& c = rows[static_cast<size_t>(y)];
    for (int x = 0; x < width; ++x) {
      double acc[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < c.Weights.size(); ++k) {
        const int sy = std::clamp(c.First + static_cast<int>(k), 0, sh - 1);
        const double* px = &across[(static_cast<size_t>(sy) * width + x) * 4];
        for (int ch = 0; ch < 4; ++ch) acc[ch] += c.Weights[k] * px[ch];
      }
      TColor32 v = 0;
      for (int ch = 0; ch < 4; ++ch) v |= static_cast<TColor32>(Channel(acc[ch])) << (8 * ch);
      out[static_cast<size_t>(y) * width + x] = v;
    }
  }
  return out;
}

}  // namespace platform
