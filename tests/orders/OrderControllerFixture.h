#pragma once
// An order controller made the open order: storage location "Auftraege" in the test's working
// directory (with the company files of OrderFixture), order ID "K-1", number 1, the order
// directory created and held. The lock question fails the test unless a test answers it itself; Shift is
// not held. OrderControllerFixtureOf<GuiAppFixture> is the same for tests that show windows.
#include "orders/Order.h"
#include "tests/orders/OrderFixture.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Zorvel::Testing {

// A controller of the order `id`, number `number`, in the storage location `location`, as an
// open fills it in before it reads anything. It is not made the open order.
inline std::unique_ptr<Order> orderController(const std::wstring& location, const std::wstring& id,
                                              std::uint32_t number)
{
    auto order = std::make_unique<Order>();
    order->sLocation_ = location;
    order->sId_ = id;
    order->uNumber_ = number;
    return order;
}

template <class Base>
class OrderControllerFixtureOf : public OrderFixtureOf<Base> {
protected:
    void SetUp() override
    {
        OrderFixtureOf<Base>::SetUp();
        std::filesystem::create_directories(std::filesystem::path(this->path(orderPath(L""))));
        Order::setLockQuestion([](const std::wstring&, const std::wstring&) {
            ADD_FAILURE() << "unexpected lock question";
            return false;
        });
        // Without a display there is no keyboard to ask; Shift is not held.
        Order::setShiftTest([] { return false; });
        order_ = makeOrder();
        // As an open holds it from the lock on.
        ASSERT_TRUE(order_->holdDirectory());
        Order::oCurrent_ = order_.get();
    }

    void TearDown() override
    {
        Order::oCurrent_ = nullptr;
        order_.reset();
        Order::setLockQuestion({});
        Order::setShiftTest({});
        OrderFixtureOf<Base>::TearDown();
    }

    // Another controller for the same order directory (another program instance).
    std::unique_ptr<Order> makeOrder() const { return orderController(this->path(L"Auftraege"), L"K-1", 1); }

    Order& order() { return *order_; }
    // A name inside the order directory, relative to the working directory.
    static std::wstring orderPath(const std::wstring& name) { return L"Auftraege/K-1/" + name; }
    // Every entry of a folder of the working directory, hidden ones too, sorted.
    std::vector<std::string> entries(const std::wstring& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(this->path(folder))))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The texts of the message boxes shown so far.
    std::vector<std::wstring> messageTexts()
    {
        std::vector<std::wstring> texts;
        for (const auto& message : this->messages().messages())
            texts.push_back(message.message.ToStdWstring());
        return texts;
    }

    std::unique_ptr<Order> order_;
};

class OrderControllerFixture : public OrderControllerFixtureOf<AppFixture> {};

} // namespace Zorvel::Testing
