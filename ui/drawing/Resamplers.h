// Resamplers of the 32-bit bitmap: nearest pixel, and a kernel resampler that weighs the source pixels
// around each destination pixel by a filter kernel (widened when shrinking), each of the four channels
// separately, horizontally then vertically. TSplineKernel is the smooth cubic B-spline of width 2.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/drawing/Bitmap32.h"

namespace platform {

class TCustomKernel {
 public:
  virtual ~TCustomKernel() = default;
  virtual double Filter(double value) const = 0;
  // Half the kernel's support: Filter is 0 from here outward.
  virtual double GetWidth() const = 0;
};

class TSplineKernel : public TCustomKernel {
 public:
  double Filter(double value) const override;
  double GetWidth() const override { return 2.0; }
};

class TCustomResampler {
 public:
  // With a bitmap, the resampler becomes that bitmap's own (replacing and freeing its previous one).
  explicit TCustomResampler(TBitmap32* bitmap = nullptr);
  virtual ~TCustomResampler() = default;
  TCustomResampler(const TCustomResampler&) = delete;
  TCustomResampler& operator=(const TCustomResampler&) = delete;
  // The source scaled to width x height.
  virtual std::vector<TColor32> Resample(const TBitmap32& source, int width, int height) const = 0;
};

class TNearestResampler : public TCustomResampler {
 public:
  using TCustomResampler::TCustomResampler;
  std::vector<TColor32> Resample(const TBitmap32& source, int width, int height) const override;
};

// kmDefault evaluates the kernel at every distance; the table modes read it from TableSize samples per
// pixel of distance, the nearest sample (kmTableNearest) or between the two nearest (kmTableLinear).
enum TKernelMode : uint8_t { kmDefault, kmTableNearest, kmTableLinear };

class TKernelResampler : public TCustomResampler {
 public:
  // Starts with a spline kernel, kmDefault and a table size of 32.
  explicit TKernelResampler(TBitmap32* bitmap = nullptr);

  TCustomKernel& Kernel() const { return *FKernel; }
  void SetKernel(std::unique_ptr<TCustomKernel> kernel);
  TKernelMode KernelMode() const { return FKernelMode; }
  void SetKernelMode(TKernelMode value) { FKernelMode = value; }
  int TableSize() const { return FTableSize; }
  // Limited to 2 .. 1024.
  void SetTableSize(int value);

  // The kernel's weight at a distance, as the mode reads it.
  double Weight(double distance) const;
  std::vector<TColor32> Resample(const TBitmap32& source, int width, int height) const override;

 private:
  void BuildTable();
  std::unique_ptr<TCustomKernel> FKernel;
  TKernelMode FKernelMode = kmDefault;
  int FTableSize = 32;
  std::vector<double> FTable;  // Filter(i / TableSize) for i = 0 .. width * TableSize + 1
};

}  // namespace platform
