#pragma once
// The fuzz targets as plain functions: libFuzzer calls them through LLVMFuzzerTestOneInput, and the regression
// test replays every kept input through them in the ordinary build. Each returns 0; a finding aborts.
#include <cstddef>
#include <cstdint>

namespace Fuzz {

int Yaml(const std::uint8_t* data, std::size_t size);
int Template(const std::uint8_t* data, std::size_t size);
int Preferences(const std::uint8_t* data, std::size_t size);
int Model(const std::uint8_t* data, std::size_t size);
int Sound(const std::uint8_t* data, std::size_t size);
int Skeleton(const std::uint8_t* data, std::size_t size);
int Asset(const std::uint8_t* data, std::size_t size);
int Blockbake(const std::uint8_t* data, std::size_t size);

} // namespace Fuzz

#ifdef ES_LIBFUZZER
#define ES_FUZZ_ENTRY(function)                                                                                             \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { return function(data, size); }
#else
#define ES_FUZZ_ENTRY(function)
#endif
