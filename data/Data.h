#pragma once
// The base of every record. A record is a plain holder of the fields of one settings file, list
// line or order number; its store (or the order subsystem) creates it, fills it and deletes it,
// also through a pointer to this base.

namespace Zorvel {

class Data {
public:
    Data() = default;
    Data(const Data&) = default;
    Data& operator=(const Data&) = default;
    virtual ~Data() = default;
};

} // namespace Zorvel
