#pragma once
// This program's maker record: the maker's own company data, unchanged.
#include "guilib/CompanyInfo.h"

namespace Zorvel {

class CompanyInfo : public Ondari::Quenfa::CompanyInfo {
public:
    constexpr CompanyInfo() = default;
};

// The one maker record. It holds no data, so it is ready before any static initialiser runs.
extern const CompanyInfo companyInfo;

} // namespace Zorvel
