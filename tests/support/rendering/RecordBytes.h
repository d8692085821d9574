// A stored record's bytes through its codec, for record tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/WEXCodec.h"

using RecordBytesT = std::vector<unsigned char>;

template <class Record>
RecordBytesT PutRecord(const Record &r) {
    RecordBytesT b(Record::kRecordSize);
    WEXCodec c(b.data(), b.size());
    r.Put(c);
    EXPECT_TRUE(c.ok());
    return b;
}

template <class Record>
bool GetRecord(Record *r, const RecordBytesT &b) {
    return r->Get(WEXCodec(static_cast<const void *>(b.data()), b.size()));
}
