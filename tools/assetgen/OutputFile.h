#pragma once
// Every output is written to a temporary file beside it and then renamed over it,
// so an interrupted run never leaves a half-written asset behind.
#include <string>

namespace assetgen {
// Makes the output's folder and returns the temporary file to write it to.
std::string prepareTempFile(const std::string& path);

// Renames the finished temporary file over `path`; on failure removes it and says why.
bool commitTempFile(const std::string& tmp, const std::string& path, std::string& error);

// Writes text (or any bytes) to `path` through a temporary file.
bool writeTextFile(const std::string& path, const std::string& text, std::string& error);
}  // namespace assetgen
