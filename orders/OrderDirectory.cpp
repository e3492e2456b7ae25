// The steps that prepare an order directory for an open: its folders, the files made from the
// company's templates, and the three stores with the check that the customer belongs to the
// current company.
#include "orders/Order.h"

#include "base/Convert.h"
#include "base/Directory.h"
#include "base/Files.h"
#include "base/INI.h"
#include "data/CompanyDirectory.h"
#include "data/DataEntity.h"
#include "data/FormatNumber2.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderPersonContact.h"
#include "data/StoreAccess.h"
#include "guilib/MessageBox.h"
#include "orders/OrderId.h"
#include "orders/ProviderOrder.h"

namespace Zorvel {

namespace {

const wchar_t* const tmpFolder = L"Tmp";

// The message of a pointer that must still be null at this step.
std::wstring programmingError(const std::wstring& field)
{
    return L"Programmierfehler?\nZeiger auf " + field + L" ist kein nullptr.";
}

} // namespace

bool Order::checkOrderId() const
{
    if (isValidOrderId(sId_))
        return true;
    showMessage(L"Das Auftragsverzeichnis konnte nicht erstellt werden!", MessageKind::Error);
    return false;
}

bool Order::createOrderDirectory()
{
    bCreated_ = false;
    if (!checkOrderId())
        return false;
    // Made first and looked for afterwards: another program may make the same order directory
    // on a shared storage location at the same moment, and only the one whose call made it
    // may remove it when its open fails.
    const std::wstring directory = getDirectory();
    if (Tuvrin::createDirectory(directory, false)) {
        bCreated_ = true;
        return true;
    }
    if (Tuvrin::directoryExists(directory))
        return true;
    showMessage(L"Das Auftragsverzeichnis konnte nicht erstellt werden!", MessageKind::Error);
    return false;
}

bool Order::removeCreatedDirectory()
{
    if (bCreated_ && !sLocation_.empty() && isValidOrderId(sId_))
        Tuvrin::removeDirectory(getDirectory(), true);
    bCreated_ = false;
    return false;
}

bool Order::createTmpDirectory()
{
    if (bReadOnly_)
        return true;
    // The first step that makes something in the order directory (unless the lock came first):
    // from here on it is held, so that nothing is made in what a link at the order's name points to.
    if (!checkOrderId() || !(oDirectory_.isOpen() || holdDirectory()))
        return false;
    if (!createFolder(tmpFolder))
        showMessage(L"Das temporäre Verzeichnis im Auftrag konnte nicht erstellt werden!", MessageKind::Warning);
    return true;
}

bool Order::createNumberDirectory(const std::uint32_t& number)
{
    if (bReadOnly_)
        return true;
    if (!checkOrderId())
        return false;
    const std::wstring name = formatNumber2(number);
    if (!createFolder(name))
        showMessage(Tuvrin::format(L"Das Verzeichnis \"%s\" im Auftrag konnte nicht erstellt werden!", name.c_str()),
                    MessageKind::Warning);
    return true;
}

bool Order::createFolder(const std::wstring& name) const
{
    return oDirectory_.kindOf(name) == Tuvrin::Directory::Kind::Directory ||
           oDirectory_.createDirectory(name).isOpen();
}

bool Order::copyTemplate(const std::wstring& name, const bool& quiet, const std::wstring& existsText,
                         const std::wstring& copyFailedText, const std::wstring& noTemplateText)
{
    // Whatever but a folder has the name (a link, a pipe too) is not copied over: the step that
    // reads the file tells what is wrong with it. At a folder the copy fails.
    if (const auto kind = oDirectory_.kindOf(name);
        kind != Tuvrin::Directory::Kind::None && kind != Tuvrin::Directory::Kind::Directory) {
        if (!quiet)
            showMessage(existsText, MessageKind::Info);
        return true;
    }
    // The company directory is the program settings' choice and may be a link; a template in it
    // is a regular file of its own, never what a link at its name points to. The copy waits
    // under a temporary name until it is whole.
    const std::wstring company = companyDirectory();
    const Tuvrin::Directory templates = company.empty() ? Tuvrin::Directory() : Tuvrin::Directory::open(company);
    if (templates.kindOf(name) == Tuvrin::Directory::Kind::File) {
        Tuvrin::StagedFile copy = oDirectory_.stageCopy(templates, name, name);
        if (oDirectory_.place(copy, name, Tuvrin::Directory::Placing::NoReplace))
            return true;
        showMessage(copyFailedText, MessageKind::Error);
        return false;
    }
    if (!noTemplateText.empty())
        showMessage(noTemplateText, MessageKind::Warning);
    return false;
}

bool Order::createCustomerFile(const bool& quiet)
{
    if (bReadOnly_)
        return true;
    if (!checkOrderId())
        return false;
    if (copyTemplate(customerFileName, quiet, L"Die Kundenkonfiguration existiert bereits!",
                     L"Die Kundenkonfiguration konnte nicht aus der Vorlage kopiert werden!\n"
                     L"Erzeuge Datei anhand der Datenstruktur...",
                     {}))
        return true;
    ProviderEntityCustomer defaults(getDirectory());
    defaults.getIni()->oDirectory_ = &oDirectory_; // made in the directory held, never through its path
    return defaults.ensureFile();
}

bool Order::createContactFile(const bool& quiet)
{
    if (bReadOnly_)
        return true;
    if (!checkOrderId())
        return false;
    if (copyTemplate(contactFileName, quiet, L"Die Ansprechpartner-Datei existiert bereits!",
                     L"Die Ansprechpartner-Datei konnte nicht aus der Vorlage kopiert werden!\n"
                     L"Erzeuge Datei anhand der Datenstruktur...",
                     {}))
        return true;
    ProviderPersonContact defaults(getDirectory());
    defaults.getIni()->oDirectory_ = &oDirectory_;
    return defaults.ensureFile();
}

bool Order::createDiamondFile(const bool& quiet)
{
    if (bReadOnly_)
        return true;
    if (!checkOrderId())
        return false;
    if (copyTemplate(diamondFileName, quiet, L"Die Diamantendatei existiert bereits!",
                     L"Die Diamantendatei konnte nicht aus der Vorlage kopiert werden!\nErzeuge neue, leere Datei...",
                     L"Keine Vorlage für die Diamantendatei vorhanden!\nErzeuge neue, leere Datei..."))
        return true;
    if (oDirectory_.createFile(diamondFileName))
        return true;
    showMessage(L"Die Diamantendatei konnte nicht erstellt werden!", MessageKind::Error);
    return false;
}

bool Order::createConfigFile(const bool& keepExisting)
{
    if (bReadOnly_)
        return true;
    if (!checkOrderId())
        return false;
    if (keepExisting && Tuvrin::isFile(Tuvrin::joinPath(getDirectory(), configFileName(uNumber_))))
        return true;
    ProviderOrder store(getDirectory(), uNumber_);
    store.getIni()->oDirectory_ = &oDirectory_;
    return store.ensureFile();
}

bool Order::loadCustomer(const bool& newOrder)
{
    if (oCustomer_) {
        showMessage(programmingError(L"oCustomer_"), MessageKind::Error);
        return false;
    }
    if (!checkOrderId())
        return false;
    oCustomer_ = new ProviderEntityCustomer(getDirectory());
    oCustomer_->getIni()->oDirectory_ = &oDirectory_;
    oCustomer_->setReadOnly(bReadOnly_);
    if (!oCustomer_->load()) {
        showMessage(L"Die Kundenkonfiguration konnte nicht geladen werden!", MessageKind::Error);
        return false;
    }
    if (bReadOnly_)
        return true;

    DataEntityCustomer* customer = oCustomer_->getData();
    if (!customer)
        return false; // a customer store always holds a customer record
    const std::wstring company = StoreAccess::getCompanyName();
    if (customer->FirmaID.empty()) {
        const bool assign =
            newOrder || showMessage(L"Der Kunde dieses Auftrags ist keiner Firma zugeordnet!\n\n"
                                    L"Möchten Sie diesen Kunden der Firma \"" +
                                        company + L"\" zuordnen?",
                                    MessageKind::Warning, wxYES_NO | wxYES_DEFAULT) == wxYES;
        if (assign && !assignCustomer(company))
            return false;
    }
    if (customer->FirmaID == company)
        return true;
    return showMessage(L"Dieser Auftrag gehört zu einer anderen Firma!\n\n"
                       L"Aktuelle Firma: " +
                           company + L"\nBesitzer des Auftrags: " + customer->FirmaID +
                           L"\n\n"
                           L"Das Öffnen eines fremden Auftrags könnte dazu führen,\n"
                           L"dass die gespeicherten Daten eventuell beschädigt werden.\n\n"
                           L"Sind Sie sicher das Sie diesen Auftrag öffnen wollen?",
                       MessageKind::Warning, wxYES_NO | wxYES_DEFAULT) == wxYES;
}

bool Order::assignCustomer(const std::wstring& company)
{
    oCustomer_->getData()->FirmaID = company;
    if (oCustomer_->save())
        return true;
    showMessage(L"Die Kundenkonfiguration konnte nicht aktualisiert werden!", MessageKind::Error);
    return false;
}

bool Order::loadContacts()
{
    if (oContact_) {
        showMessage(programmingError(L"oContact_"), MessageKind::Error);
        return false;
    }
    if (!checkOrderId())
        return false;
    oContact_ = new ProviderPersonContact(getDirectory());
    oContact_->getIni()->oDirectory_ = &oDirectory_;
    oContact_->setReadOnly(bReadOnly_);
    if (oContact_->load())
        return true;
    showMessage(L"Die Ansprechpartner-Datei konnte nicht geladen werden!", MessageKind::Error);
    return false;
}

bool Order::loadConfig()
{
    if (oOrder_) {
        showMessage(programmingError(L"oOrder_"), MessageKind::Error);
        return false;
    }
    if (!checkOrderId())
        return false;
    oOrder_ = new ProviderOrder(getDirectory(), uNumber_);
    oOrder_->getIni()->oDirectory_ = &oDirectory_;
    oOrder_->setReadOnly(bReadOnly_);
    if (oOrder_->load())
        return true;
    showMessage(L"Die Auftragskonfiguration konnte nicht geladen werden!", MessageKind::Error);
    return false;
}

} // namespace Zorvel
