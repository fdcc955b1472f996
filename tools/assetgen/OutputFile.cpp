/*
 * Writes go to path plus ".tmp", and a rename then puts the finished file in place.
 */
#include "OutputFile.h"

#include <filesystem>
#include <fstream>

namespace assetgen {
namespace fs = std::filesystem;

std::string prepareTempFile(const std::string& path)
{
    std::error_code ec;
    // The result is ignored: a bare file name has no parent to make, and a missing folder shows up
    // when the file is opened.
    fs::create_directories(fs::path(path).parent_path(), ec);
    return path + ".tmp";
}

bool commitTempFile(const std::string& tmp, const std::string& path, std::string& error)
{
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (!ec)
        return true;
    fs::remove(tmp, ec);
    error = "cannot rename " + tmp + " to " + path;
    return false;
}

bool writeTextFile(const std::string& path, const std::string& text, std::string& error)
{
    const std::string tmp = prepareTempFile(path);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes buffered bytes, so the test below also catches a failure in the last
        // write.
        out.close();
        if (!out)
        {
            std::error_code ec;
            fs::remove(tmp, ec);
            error = "cannot write " + tmp;
            return false;
        }
    }
    return commitTempFile(tmp, path, error);
}
}  // namespace assetgen
