// Problems for the kernel fuzz targets, decoded from fuzzer bytes, and the
// inverse encoding that turns generated corpus problems into seed inputs.
#ifndef CONEFRONT_FUZZ_KERNEL_PROBLEMS_H
#define CONEFRONT_FUZZ_KERNEL_PROBLEMS_H

#include <cstdint>
#include <vector>

#include "corpus.h"
#include "fuzz_input.h"
#include "test_support.h"

namespace fuzz {

// Most counts are small; a byte from 250 up gives a negative count.
std::int32_t decodeCount(ByteSource& bytes, std::int32_t limit);

// Every array has exactly the size the kernel is entitled to read, so that
// AddressSanitizer sees any read beyond it; negative counts give empty arrays.
corpus::ConeProblem decodeConeProblem(ByteSource& bytes);
corpus::FrontProblem decodeFrontProblem(ByteSource& bytes);

// Bytes that decode to exactly `problem` (M < 13 and N < 49 for cone
// problems, M < 17 and N < 65 for front problems).
std::vector<std::uint8_t> encodeConeProblem(const corpus::ConeProblem& problem);
std::vector<std::uint8_t> encodeFrontProblem(const corpus::FrontProblem& problem);

// Appends bytes that ValueSource::next decodes to exactly v.
void encodeValue(std::vector<std::uint8_t>& out, double v);

// Appends the pool header of a ValueSource that encodeValue's bytes work with.
void encodePool(std::vector<std::uint8_t>& out);

// The N entries of a result vector made by testsupport::guardedResult, after
// trapping on any guard that was written.
std::vector<std::int32_t> unguard(const std::vector<std::int32_t>& buffer, const char* kernel, std::int32_t M,
                                  std::int32_t N);

const std::int32_t CONE_ROWS = 13, CONE_COLUMNS = 49;
const std::int32_t FRONT_ROWS = 17, FRONT_COLUMNS = 65;

} // namespace fuzz

#endif
