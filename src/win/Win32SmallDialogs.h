#pragma once

#include <string>
#include <string_view>

#include "win/Win32Dialog.h"

namespace kelvex {

class IMessageSink;

// The usage text of the command line, then the switches it lacks (/L, /T), black on the
// panel colour, with an OK button; for a refused command line its reason comes first.
// In the stand-in face the dialog draws the text itself, narrowed, with the tab stops its
// columns were laid out for.
class Win32HelpDialog final : public Win32Dialog {
public:
    explicit Win32HelpDialog(std::string_view reason = {});
    ~Win32HelpDialog() override;

    const std::string& Text() const { return m_text; }

private:
    void OnInitDialog() override;
    void OnDpiChanged() override;
    void UseUsageFont();
    bool OnCommand(int id, int code) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

    std::string m_text;
    HFONT m_usageFont = nullptr;
};

// The frameless about panel over the right-hand part of its owner: a line about the maker, a
// link to the maker's page, the warranty disclaimer and an OK button.
class Win32AboutDialog final : public Win32Dialog {
public:
    explicit Win32AboutDialog(IMessageSink& messages)
        : Win32Dialog(kAboutDialogTemplate), m_messages(messages) {}

private:
    void OnInitDialog() override;
    bool OnCommand(int id, int code) override;

    IMessageSink& m_messages;
};

// The splash picture, shown for kSplashShowsFor or until it is clicked.
class Win32SplashDialog final : public Win32Dialog {
public:
    Win32SplashDialog() : Win32Dialog(kSplashDialogTemplate) {}

private:
    void OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
};

}  // namespace kelvex
