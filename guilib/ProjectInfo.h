#pragma once
// What product this is: the record shown by the information dialog and used for window titles,
// the program banner and the application name. The program supplies one implementation.
#include <string>

namespace Ondari {

class ProjectInfo {
public:
    virtual ~ProjectInfo() = default;

    // Short text naming the authors (initials).
    virtual std::string getAuthors() const = 0;
    // Date the product was started, "YYYY-MM-DD".
    virtual std::string getDateStart() const = 0;
    // One German sentence describing the product.
    virtual std::string getDescription() const = 0;
    // Date of this build, "YYYY-MM-DD".
    virtual std::string getDateBuild() const = 0;
    // Product name: application name, executable name, window titles.
    virtual std::string getName() const = 0;
    // Long product name, used in message captions.
    virtual std::string getTitle() const = 0;
    // "v" followed by the version number.
    virtual std::string getVersion() const = 0;
};

} // namespace Ondari
