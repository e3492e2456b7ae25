// The person lists: contact persons "AP.cfg" and technicians "Technik.cfg" (default files, what a
// read and a save keep and drop, the choice lists, the initials) and the checks of their grids.
#include "data/ProviderPerson.h"

#include "app/Main.h"
#include "data/ProviderPersonContact.h"
#include "data/ProviderPersonTechnician.h"
#include "data/ValidationPatterns.h"
#include "tests/UnprivilegedUser.h"
#include "tests/data/AppFixture.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <wx/defs.h>

namespace {

using Zorvel::PropertyCheck;
using Zorvel::ProviderPerson;
using Zorvel::ProviderPersonContact;
using Zorvel::ProviderPersonTechnician;

// The keys stand in the order the store writes them, which is plain character order: upper-case
// letters come before lower-case ones, so eM follows Tel. The technicians' file cannot reuse this
// string, because its Kuerzel line falls between Handy and Name.
const std::string samplePerson = "Handy=+49 123 456 789\r\n"
                                 "Name=Herr Vorname Nachname\r\n"
                                 "Tel=+49 123 456 789\r\n"
                                 "eM=vorname.nachname@example.com\r\n";

// Each test gets a demo company, where the technicians' file lives, and an order directory for the
// contact file. The tests construct contact lists on that directory themselves, while the
// technicians come from Main's getter. Most checks are round trips: write bytes, load, look at the
// slots, save, compare the bytes.
class ProviderPersonTest : public Zorvel::Testing::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        useDemoCompany();
        std::filesystem::create_directories(std::filesystem::path(path(L"Auftrag")));
    }

    // The contact list of the order directory "Auftrag", read from the file's bytes.
    std::unique_ptr<ProviderPersonContact> contactsFrom(const std::string& file) const
    {
        // File name and directory must name the same place: the first is where the bytes go, the
        // second is what the list is constructed with.
        return loadedStore<ProviderPersonContact>(L"Auftrag/AP.cfg", file, dir() + L"/Auftrag");
    }
};

TEST_F(ProviderPersonTest, MissingListsAreCreatedWithTheSamplePerson)
{
    ProviderPersonContact contacts(dir() + L"/Auftrag");
    // There is no AP.cfg yet; this load creates it and still reports success.
    ASSERT_TRUE(contacts.load());
    // A newly created list has no Programm line at its head. A later save adds one, as the
    // technicians' test below shows.
    EXPECT_EQ(readFile(L"Auftrag/AP.cfg"), "\r\n[00]\r\n" + samplePerson);

    ProviderPersonTechnician* technicians = Zorvel::Main::getTechnicianProvider();
    ASSERT_NE(technicians, nullptr);
    EXPECT_EQ(readFile(L"Firma/Demo/Technik.cfg"), "\r\n[00]\r\n"
                                                   "Handy=+49 123 456 789\r\n"
                                                   "Kuerzel=VNa\r\n"
                                                   "Name=Herr Vorname Nachname\r\n"
                                                   "Tel=+49 123 456 789\r\n"
                                                   "eM=vorname.nachname@example.com\r\n");
    // The salutation gives nothing: V comes from Vorname and Na from Nachname, which is the
    // Kuerzel in the file above.
    EXPECT_EQ(Zorvel::DataPerson::initialsFromName(L"Herr Vorname Nachname"), L"VNa");

    ASSERT_EQ(messages().messages().size(), 2u);
    EXPECT_EQ(messages().messages()[0].message, L"Die Kontaktliste wurde nicht gefunden!\nDiese wird nun neu erstellt...");
    EXPECT_EQ(messages().messages()[0].caption, "Warnung");
    EXPECT_EQ(messages().messages()[1].message,
              L"Die Liste der Techniker wurde nicht gefunden!\nDiese wird nun neu erstellt...");

    for (ProviderPerson* list : {static_cast<ProviderPerson*>(&contacts), static_cast<ProviderPerson*>(technicians)}) {
        const auto& persons = *list->getPersons();
        // A list holds 100 slots however few persons the file has, matching the two-digit section
        // names. The loop below indexes up to 99, so a wrong size has to end the test here.
        ASSERT_EQ(persons.size(), 100u);
        for (std::uint32_t slot = 0; slot < 100; ++slot)
            EXPECT_EQ(persons[slot]->stId_, slot);
        EXPECT_EQ(persons[0]->Name, L"Herr Vorname Nachname");
        EXPECT_EQ(persons[0]->Tel, L"+49 123 456 789");
        EXPECT_EQ(persons[0]->Handy, L"+49 123 456 789");
        EXPECT_TRUE(persons[1]->Name.empty());
    }
    // With true the list stops after the last occupied slot, so one person gives one entry instead
    // of 100. Contacts show the bare name, technicians their initials with the name in brackets.
    EXPECT_EQ(entries(contacts.arrayString(true, L"")), std::vector<std::wstring>{L"Herr Vorname Nachname"});
    EXPECT_EQ(entries(technicians->arrayString(true, L"")), std::vector<std::wstring>{L"VNa (Herr Vorname Nachname)"});
    EXPECT_EQ(technicians->getTechnicianList(),
              (std::vector<std::pair<std::wstring, std::wstring>>{{L"VNa", L"Herr Vorname Nachname"}}));
}

TEST_F(ProviderPersonTest, ChoiceListCountsUpToTheLastOccupiedSlot)
{
    struct Case {
        std::string file;
        std::size_t trimmed;
    };
    // Slots 0 and 5 give 6 entries, as the empty slots 1 to 4 count too. In the third case a
    // telephone number alone does not occupy slot 3, so nothing is left. In the fourth, [7] is not
    // the section of a slot, only [07] is, and Carl in slot 7 makes 8 entries.
    const std::vector<Case> cases = {
        {"[00]\r\nName=Anna\r\n[05]\r\nName=Bert\r\n", 6},
        {"[00]\r\nName=Anna\r\n", 1},
        {"[03]\r\nName=\r\nTel=1\r\n", 0},
        {"[7]\r\nName=Nie gelesen\r\n[07]\r\nName=Carl\r\n", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto contacts = contactsFrom(c.file);
        const std::vector<std::wstring> trimmed = entries(contacts->arrayString(true, L"-"));
        ASSERT_EQ(trimmed.size(), c.trimmed);
        EXPECT_EQ(entries(contacts->arrayString(false, L"-")).size(), 100u);
        // Entry and slot share their index, so a choice at position n means slot n. Unoccupied
        // slots show the placeholder that was handed in.
        for (std::size_t slot = 0; slot < trimmed.size(); ++slot)
            EXPECT_EQ(trimmed[slot], (*contacts->getPersons())[slot]->Name.empty() ? L"-" : (*contacts->getPersons())[slot]->Name);
    }
    // With an empty placeholder the gaps stay as empty entries; if they were dropped, Bert would
    // move from position 5 to 1.
    auto contacts = contactsFrom("[00]\r\nName=Anna\r\n[05]\r\nName=Bert\r\n");
    EXPECT_EQ(entries(contacts->arrayString(true, L"")),
              (std::vector<std::wstring>{L"Anna", L"", L"", L"", L"", L"Bert"}));
}

TEST_F(ProviderPersonTest, SaveKeepsUnknownEntriesAndDropsEmptySlots)
{
    // [00], [03] and [05] are slots of the list. Zusatz, Notiz, [7] and [Sonstiges] are unknown to
    // it and must come through the save.
    auto contacts = contactsFrom("Programm=alt\r\n"
                                 "Zusatz=bleibt\r\n"
                                 "[00]\r\nName=Anna Berg\r\nTel=030 123456\r\nHandy=0171 1234567\r\n"
                                 "eM=anna@example.com\r\nNotiz=bleibt\r\n"
                                 "[03]\r\nName=\r\nTel=999\r\n"
                                 "[05]\r\nName=Bert\r\n"
                                 "[7]\r\nName=Nie gelesen\r\n"
                                 "[Sonstiges]\r\nA=1\r\n");
    const auto& persons = *contacts->getPersons();
    EXPECT_EQ(persons[0]->Handy, L"0171 1234567");
    EXPECT_EQ(persons[0]->eM, L"anna@example.com");
    EXPECT_TRUE(persons[3]->Tel.empty()); // no name: nothing of the slot is read
    EXPECT_TRUE(persons[7]->Name.empty());

    ASSERT_TRUE(contacts->save());
    // Programm=alt gives way to the current banner. [03] had no name and disappears with its
    // telephone number. [05] had only a name and gets its three other keys with empty values,
    // while [7] gains nothing. Sections and keys come out in character order, so [7] follows [05]
    // and Notiz stands between Name and Tel.
    EXPECT_EQ(readFile(L"Auftrag/AP.cfg"), "Programm=" + banner() +
                                               "\r\n"
                                               "Zusatz=bleibt\r\n"
                                               "\r\n[00]\r\nHandy=0171 1234567\r\nName=Anna Berg\r\nNotiz=bleibt\r\n"
                                               "Tel=030 123456\r\neM=anna@example.com\r\n"
                                               "\r\n[05]\r\nHandy=\r\nName=Bert\r\nTel=\r\neM=\r\n"
                                               "\r\n[7]\r\nName=Nie gelesen\r\n"
                                               "\r\n[Sonstiges]\r\nA=1\r\n");
    EXPECT_TRUE(traced("INI::write(\""));

    // Read-only: nothing is written.
    contacts->setReadOnly(true);
    (*contacts->getPersons())[0]->Name.clear();
    // The first person's name has just been cleared in memory, so a save that wrote would drop
    // [00], as it dropped the nameless [03]. An unchanged file therefore shows that nothing was
    // written.
    const std::string before = readFile(L"Auftrag/AP.cfg");
    // A read-only save counts as a success, so the result does not tell whether the file was
    // written.
    EXPECT_TRUE(contacts->save());
    EXPECT_EQ(readFile(L"Auftrag/AP.cfg"), before);
}

// Loading again into the same object has to empty what the file no longer holds. Otherwise the
// next save would bring a removed person back.
TEST_F(ProviderPersonTest, PersonsRemovedFromTheFileStayRemoved)
{
    auto contacts = contactsFrom("[00]\r\nName=Anna\r\n[02]\r\nName=Carl\r\nTel=1\r\n[03]\r\nName=Bert\r\nTel=2\r\n");
    // This reference stays in use after the later loads, which relies on them refilling the same
    // container.
    const auto& persons = *contacts->getPersons();
    ASSERT_EQ(persons[3]->Name, L"Bert");

    // Another program instance removed Bert and emptied Carl's name meanwhile.
    writeFile(L"Auftrag/AP.cfg", "[00]\r\nName=Anna\r\n[02]\r\nName=\r\nTel=1\r\n");
    // Two cases meet here: [03] is gone from the file, [02] is there but without a name. Both
    // leave an empty slot, and Carl's Tel=1 is not taken over although it is in the file.
    ASSERT_TRUE(contacts->load());
    EXPECT_TRUE(persons[3]->Name.empty());
    EXPECT_TRUE(persons[3]->Tel.empty());
    EXPECT_TRUE(persons[2]->Name.empty());
    EXPECT_TRUE(persons[2]->Tel.empty());
    // The save drops [02] as well, which still stood in the file: a slot's section without a name
    // is not kept the way an unknown section is.
    ASSERT_TRUE(contacts->save());
    const std::string saved = readFile(L"Auftrag/AP.cfg");
    EXPECT_EQ(saved.find("[03]"), std::string::npos);
    EXPECT_EQ(saved.find("[02]"), std::string::npos);
    EXPECT_NE(saved.find("Name=Anna"), std::string::npos);

    // A directory in the file's place cannot be read: the list is empty, as its dialog shows it
    // then, and the list does not take the directory's place.
    std::filesystem::remove(std::filesystem::path(path(L"Auftrag/AP.cfg")));
    std::filesystem::create_directory(std::filesystem::path(path(L"Auftrag/AP.cfg")));
    messages().clear();
    // The path exists, so the list is not announced as missing and no default file is made; the
    // read itself fails.
    EXPECT_FALSE(contacts->load());
    EXPECT_TRUE(messages().messages().empty());
    // Anna from the earlier load is gone: a failed load leaves an empty list, not the previous
    // one.
    EXPECT_TRUE(persons[0]->Name.empty());
    EXPECT_FALSE(contacts->save());
    EXPECT_TRUE(traced("AP.cfg\") = FAIL"));
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path(L"Auftrag/AP.cfg"))));

    // So does a file that cannot be read (root reads every file).
    std::filesystem::remove(std::filesystem::path(path(L"Auftrag/AP.cfg")));
    writeFile(L"Auftrag/AP.cfg", "[00]\r\nName=Berta\r\n");
    // Berta is loaded first, so that slot 0 holds something the failing load must clear.
    ASSERT_TRUE(contacts->load());
    ::chmod(std::filesystem::path(path(L"Auftrag/AP.cfg")).c_str(), 0);
    // The other user must be able to pass through both directories; otherwise the file's own mode
    // 0 would not be what stops the read.
    for (const std::wstring& folder : {dir(), path(L"Auftrag")})
        ::chmod(std::filesystem::path(folder).c_str(), 0755);
    // The directory case left a FAIL trace for the same file behind, which could otherwise satisfy
    // the last check.
    clearTraces();
    TuvrinTesting::UnprivilegedUser().run([&] {
        EXPECT_FALSE(contacts->load());
        EXPECT_TRUE(persons[0]->Name.empty());
        EXPECT_TRUE(traced(fileTrace("INI::read", L"Auftrag/AP.cfg", "FAIL")));
    });
}

TEST_F(ProviderPersonTest, TechniciansGetTheInitialsOfTheirNames)
{
    // Slots 0 and 1 have no Kuerzel line. Slot 2 has AB1, which differs from the ABe its name
    // would give, so the two sources can be told apart.
    writeFile(L"Firma/Demo/Technik.cfg", "[00]\r\nName=Herr Vorname Nachname\r\n"
                                         "[01]\r\nName=Max\r\nTel=1\r\n"
                                         "[02]\r\nName=Anna von Berg\r\nKuerzel=AB1\r\n");
    ProviderPersonTechnician* technicians = Zorvel::Main::getTechnicianProvider();
    ASSERT_NE(technicians, nullptr);
    EXPECT_TRUE(messages().messages().empty());

    // Max is a single word and yields no initials, so his entry begins with the space before the
    // bracket.
    EXPECT_EQ(entries(technicians->arrayString(true, L"")),
              (std::vector<std::wstring>{L"VNa (Herr Vorname Nachname)", L" (Max)", L"AB1 (Anna von Berg)"}));
    EXPECT_EQ(technicians->getTechnicianList(), (std::vector<std::pair<std::wstring, std::wstring>>{
                                                    {L"VNa", L"Herr Vorname Nachname"},
                                                    {L"", L"Max"},
                                                    {L"AB1", L"Anna von Berg"}}));

    // Initials emptied in the list are made from the name again when saved.
    auto& anna = static_cast<Zorvel::DataPersonTechnician&>(*(*technicians->getPersons())[2]);
    anna.Kuerzel.clear();
    // The pair list hands out the stored field, empty at this point, while arrayString makes the
    // missing initials from the name: A from Anna, Be from Berg, nothing from von.
    EXPECT_EQ(technicians->getTechnicianList()[2].first, L"");
    EXPECT_EQ(entries(technicians->arrayString(true, L""))[2], L"ABe (Anna von Berg)");
    ASSERT_TRUE(technicians->save());
    // The save puts the new initials into the record too, so memory and file agree afterwards.
    EXPECT_EQ(anna.Kuerzel, L"ABe");
    EXPECT_EQ(readFile(L"Firma/Demo/Technik.cfg"), "Programm=" + banner() +
                                                       "\r\n"
                                                       "\r\n[00]\r\nHandy=\r\nKuerzel=VNa\r\nName=Herr Vorname Nachname\r\n"
                                                       "Tel=\r\neM=\r\n"
                                                       "\r\n[01]\r\nHandy=\r\nKuerzel=\r\nName=Max\r\nTel=1\r\neM=\r\n"
                                                       "\r\n[02]\r\nHandy=\r\nKuerzel=ABe\r\nName=Anna von Berg\r\n"
                                                       "Tel=\r\neM=\r\n");

    // A technician removed from the file takes his initials with him.
    writeFile(L"Firma/Demo/Technik.cfg", "[00]\r\nName=Herr Vorname Nachname\r\n");
    ASSERT_TRUE(technicians->load());
    // anna still refers to the record of slot 2, which has no section now. The initials, a field
    // that contacts do not have, must be emptied along with the common ones.
    EXPECT_TRUE(anna.Kuerzel.empty());
    EXPECT_EQ(technicians->getTechnicianList().size(), 1u);
}

TEST_F(ProviderPersonTest, GridChecksFollowThePatterns)
{
    struct Case {
        int column;
        std::wstring text;
        bool accepted;
    };
    // One letter is enough to reject a number, while an empty e-mail address passes. Length counts
    // too: 999 digits pass in column 2, 100000 are rejected in column 1. The 999 digits with a
    // final x fail only at the last character, the costly case for a pattern that backtracks.
    const std::vector<Case> cases = {
        {1, L"+49 30 123456", true},  {1, L"030/123 45-6", true}, {1, L"(030) 123456", true},
        {1, L"030 12345a", false},     {2, L"0171 1234567", true}, {2, L"Handy", false},
        {3, L"anna@example.com", true}, {3, L"anna@example", false}, {3, L"", true},
        {0, L"beliebig", true},         {1, std::wstring(100000, L'1'), false},
        {2, std::wstring(999, L'1') + L"x", false}, // froze the window for seconds once
        {2, std::wstring(999, L'1'), true},
    };
    for (const Case& c : cases) {
        const PropertyCheck check = ProviderPerson::checkCell(c.column, c.text);
        // The verdict is reduced to accepted or not, so a warning would count as rejected here.
        EXPECT_EQ(check.eVerdict_ == PropertyCheck::Verdict::Accept, c.accepted)
            << c.column << " " << wxString(c.text.substr(0, 20));
    }
    const PropertyCheck phone = ProviderPerson::checkCell(1, L"030 12345a");
    EXPECT_EQ(phone.sMessage_, L"Dies ist keine gültige Telefonnummer.\nErlaubte Zeichen: +0123456789()-./ und Leerzeichen");
    EXPECT_EQ(phone.sFilter_, Zorvel::patternPhone);
    const PropertyCheck mobile = ProviderPerson::checkCell(2, L"x");
    EXPECT_EQ(mobile.sMessage_, L"Dies ist keine gültige Handynummer.\nErlaubte Zeichen: +0123456789()-./ und Leerzeichen");
    const PropertyCheck email = ProviderPerson::checkCell(3, L"x");
    EXPECT_EQ(email.sMessage_,
              L"Dies ist keine gültige E-Mail-Adresse.\nErlaubte Zeichen: 0123456789_.+-@ sowie Groß- und Kleinbuchstaben");
    EXPECT_EQ(email.sFilter_, Zorvel::patternEmail);

    // Empty initials pass; the save then makes them from the name, as the test above shows.
    for (const wchar_t* initials : {L"VNa", L"VN1", L""})
        EXPECT_EQ(ProviderPersonTechnician::checkInitials(initials).eVerdict_, PropertyCheck::Verdict::Accept)
            << wxString(initials);
    // Each of these breaks the form in its own way: a lower-case start, four characters, a digit
    // in second place, only two characters.
    for (const wchar_t* initials : {L"vna", L"VNAB", L"V1a", L"VN"}) {
        const PropertyCheck check = ProviderPersonTechnician::checkInitials(initials);
        EXPECT_EQ(check.eVerdict_, PropertyCheck::Verdict::Veto) << wxString(initials);
        // rfind with position 0 can match only at the very start, so this is a starts-with test
        // that leaves the rest of the message open.
        EXPECT_EQ(check.sMessage_.rfind(L"Dies ist kein gültiges Techniker-Kürzel.\n", 0), 0u);
        EXPECT_EQ(check.sFilter_, Zorvel::patternInitials);
    }
}

} // namespace
