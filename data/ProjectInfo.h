#pragma once
// This program's product record.
#include "guilib/ProjectInfo.h"

namespace Zorvel {

class ProjectInfo : public Ondari::ProjectInfo {
public:
    constexpr ProjectInfo() = default;

    std::string getAuthors() const override;
    std::string getDateStart() const override;
    std::string getDescription() const override;
    std::string getDateBuild() const override;
    std::string getName() const override;
    std::string getTitle() const override;
    std::string getVersion() const override;
};

// The one product record. It holds no data, so it is ready before any static initialiser runs.
extern const ProjectInfo projectInfo;

// "Title (Name) version by Maker (Short)", built once by the application object's constructor;
// every INI store writes it as the root key "Programm".
extern std::wstring programBanner;

} // namespace Zorvel
