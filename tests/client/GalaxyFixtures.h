#pragma once

#include "client/frontend/GalaxyRecord.h"

#include <cstdint>
#include <string>

namespace ClientTest {

// A galaxy record as the login server sends one: named, at a host, with the status,
// length and age the test needs.
inline GalaxyRecord Galaxy(const std::string& name, int32_t id, const std::string& status = "", int32_t length = 30 * 86400,
                           int32_t age = 3600)
{
    GalaxyRecord record;
    record.name = name;
    record.hostAddress = "127.0.0.1";
    record.port = 7100 + id;
    record.galaxyId = id;
    record.statusText = status;
    record.length = length;
    record.age = age;
    record.accessValue = 1000;
    record.description = name + " description";
    return record;
}

}  // namespace ClientTest
