#pragma once
// The documents' test company and its order "K-17", copied from tests/fixtures/print into the
// test's working directory: the company "Muster Haustechnik GmbH" (directory "./Firma") with three
// technicians, the invoice settings (currency "€", rates A 19,0, B 7,0, C 5,0; templates with
// order and target dates), the printer settings and four articles; the customer "Bäckerei
// Sonnenschein" with one contact person. The order numbers:
//
//     01  invoice, cash: letters A, B and Z, a hidden position, a wrapping description with a
//         protocol head and a period across midnight, quantity 0 with a price
//     02  offer, paid electronically, issued on behalf; a unit price with six decimals
//     03  invoice without positions
//     04  invoice whose last position and tail would fill the first page exactly
//     05  invoice of 30 positions over three pages
//     06  invoice whose middle position is a row of 61 lines (a protocol of 59), moved to page 2,
//         which it fills exactly with one blank line above the footer and two at the page top
//
// tests/fixtures/print/expected holds each number's exported text, written by hand, for the
// order date 2024-03-14.
//
// openNumber makes an order controller of K-17 the open order with its three stores loaded, as
// the order controller's open does. The document clock stands at 2024-03-14 10:30.
#include "guilib/DocumentClock.h"
#include "orders/Order.h"
#include "tests/orders/OrderControllerFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <wx/datetime.h>

namespace Zorvel::Testing {

// The export's text as the pages give it: joined by "\r\n", no line end after the last.
inline std::wstring joinedPages(const std::vector<std::wstring>& pages)
{
    std::wstring text;
    for (const std::wstring& page : pages) {
        if (!text.empty())
            text += L"\r\n";
        text += page;
    }
    return text;
}

// The order date of the expected documents.
inline wxDateTime fixtureOrderDate()
{
    return wxDateTime(14, wxDateTime::Mar, 2024);
}

template <class Base>
class PrintFixtureOf : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        const std::filesystem::path source = std::filesystem::path(ZORVEL_FIXTURES) / "print";
        for (const char* folder : {"Firma", "Auftraege"}) {
            std::filesystem::copy(source / folder, std::filesystem::path(this->dir()) / folder,
                                  std::filesystem::copy_options::recursive);
        }
        this->writeProgramSettings("./Firma");
        previousClock_ = setDocumentClock([] { return wxDateTime(14, wxDateTime::Mar, 2024, 10, 30); });
    }

    void TearDown() override
    {
        Order::oCurrent_ = nullptr;
        order_.reset();
        setDocumentClock(previousClock_);
        Base::TearDown();
    }

    // Opens number `number` of K-17 (closing the one open before); the stores must load.
    Order& openNumber(std::uint32_t number)
    {
        Order::oCurrent_ = nullptr;
        order_ = orderController(this->path(L"Auftraege"), L"K-17", number);
        EXPECT_TRUE(order_->holdDirectory());
        EXPECT_TRUE(order_->loadCustomer(false));
        EXPECT_TRUE(order_->loadContacts());
        EXPECT_TRUE(order_->loadConfig());
        Order::oCurrent_ = order_.get();
        Order::setModified(false); // a finished open leaves the order unchanged
        return *order_;
    }

    // The expected export of a number, bytes as on disk.
    static std::string expectedDocument(std::uint32_t number)
    {
        const std::string name = (number < 10 ? "0" : "") + std::to_string(number) + ".txt";
        return readFixture(std::filesystem::path(ZORVEL_FIXTURES) / "print" / "expected" / name);
    }

    // A file's bytes, "" when it cannot be read.
    static std::string readFixture(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Bytes compared; a difference is reported by its first line (1-based, lines split at
    // "\r\n") with both versions.
    static void expectSameDocument(const std::string& actual, const std::string& expected)
    {
        if (actual == expected)
            return;
        std::size_t line = 1;
        std::size_t start = 0;
        while (true) {
            const std::size_t actualEnd = actual.find("\r\n", start);
            const std::size_t expectedEnd = expected.find("\r\n", start);
            const std::string actualLine = actual.substr(start, actualEnd - start);
            const std::string expectedLine = expected.substr(start, expectedEnd - start);
            if (actualLine != expectedLine || actualEnd != expectedEnd || actualEnd == std::string::npos) {
                ADD_FAILURE() << "documents differ in line " << line << " (" << actual.size() << " / "
                              << expected.size() << " bytes)\n  actual:   [" << actualLine << "]\n  expected: ["
                              << expectedLine << "]";
                return;
            }
            start = actualEnd + 2;
            ++line;
        }
    }

    std::unique_ptr<Order> order_;

private:
    DocumentClock previousClock_;
};

using PrintFixture = PrintFixtureOf<AppFixture>;

} // namespace Zorvel::Testing
