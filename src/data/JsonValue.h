#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>

// The tree behind JsonDoc and the rules every part of it keeps. Private to the JsonDoc files.
namespace cloud::json {

using Value = nlohmann::ordered_json;

// Deeper documents are refused, which keeps every recursive walk over a document shallow.
constexpr std::size_t kMaxDepth = 512;

} // namespace cloud::json
