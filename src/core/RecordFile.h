#pragma once
// Reading and writing `count` consecutive records of one type as one file,
// through each record's field-by-field codec (records::encode / decode, or any
// encode/decode pair found for T). Used by SaveUtility.
#include <string>
#include <vector>

#include "core/RecordIO.h"
#include "core/Records.h"

namespace records {
// True only when the file held exactly count * T::kSize bytes and they were
// decoded into first[0..count-1]; otherwise the records are left untouched (a
// wrong-sized file is logged and kept aside as path + ".bad").
template <class T>
bool readRecords(const std::string& path, T* first, int count)
{
    if (!first || count <= 0)
        return false;
    std::vector<uint8_t> bytes;
    if (recordio::readFile(path, T::kSize * static_cast<size_t>(count), bytes) !=
        recordio::ReadResult::Ok)
        return false;
    recordio::Reader in(bytes);
    for (int i = 0; i < count; ++i) decode(first[i], in, T::kSize * static_cast<size_t>(i));
    return true;
}

// Writes the records through a temporary file renamed over the old one.
template <class T>
bool writeRecords(const std::string& path, const T* first, int count)
{
    if (!first || count <= 0)
        return false;
    recordio::Writer w(T::kSize * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) encode(first[i], w, T::kSize * static_cast<size_t>(i));
    return recordio::writeFileAtomic(path, w.bytes());
}
}  // namespace records
