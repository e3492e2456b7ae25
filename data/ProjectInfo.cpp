/*
 * Defines the product record, whose virtual getters return fixed texts, and the banner, which
 * starts empty.
 */
#include "data/ProjectInfo.h"

namespace Zorvel {

// With constinit the build fails if a new member or constructor would need initialising at run
// time.
constinit const ProjectInfo projectInfo;
std::wstring programBanner;

std::string ProjectInfo::getAuthors() const { return "BV"; }
std::string ProjectInfo::getDateStart() const { return "2016-06-20"; }
std::string ProjectInfo::getDescription() const
{
    return "Auftragserfassung, Abrechnung und Klartextrechnungen fuer Servicetechniker.";
}
std::string ProjectInfo::getDateBuild() const { return "2023-03-16"; }
std::string ProjectInfo::getName() const { return "Zorvel-Kelvo"; }
std::string ProjectInfo::getTitle() const { return "Zorvelwerk"; }
std::string ProjectInfo::getVersion() const { return "v1.110"; }

} // namespace Zorvel
