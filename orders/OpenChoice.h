#pragma once
// What an open or create command is about to work on: a storage location, an order ID, an order
// number, whether the order is opened read-only and whether something new (an order ID or a
// number) is to be created. The open wizard's steps (OpenWizardModel) make such a choice and
// check it here.
#include <cstdint>
#include <string>
#include <vector>

namespace Zorvel {

// Why a storage location failed the write test (isDirectoryWritable, Files.h) that met the cause
// `error` (lastFileError): "Keine ausreichenden Rechte in diesem Verzeichnis!" for a missing right
// (a write-protected medium too) or no known cause; "In diesem Verzeichnis kann nicht geschrieben
// werden!", an empty line and the cause (data/FileFailure.h) for any other, such as a full disk.
std::wstring locationNotWritableMessage(int error);

struct OpenChoice {
    // The first check the choice fails, as the message the wizard shows; empty when every
    // check passes:
    // - "Ungültiger Speicherort!": the location is empty;
    // - "Verzeichnis existiert nicht!": it is no directory;
    // - it fails the write test (skipped for a read-only choice; the test creates and removes a
    //   file and a folder in it): the message of locationNotWritableMessage;
    // - "Ungültiger Auftrag!": the ID is no valid order ID;
    // - "Ungültige Auftragsnummer!": the number is neither a listed one nor the next one (the
    //   highest listed plus one), or it is 0 or above 99;
    // - "Diese Auftragsnummer existiert bereits!": a new number whose data file exists.
    // A relative location is checked in its absolute form.
    std::wstring firstFailure() const;

    // The location as given or stored, not made absolute.
    std::wstring location;
    std::wstring id;
    std::uint32_t number = 0;
    bool readOnly = false;
    bool newOrder = false;
    // The numbers the order's folder holds data files for, in the order listed.
    std::vector<std::uint32_t> listedNumbers;
};

} // namespace Zorvel
