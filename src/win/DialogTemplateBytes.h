#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/DialogTemplate.h"

namespace kelvex {

// One of the program's dialog tables as the in-memory extended template (DLGTEMPLATEEX) that
// CreateDialogIndirectParamW and DialogBoxIndirectParamW read: the dialog manager itself then
// turns the dialog units into pixels with the font the template names.
class DialogTemplateBytes {
public:
    // `fontFace` replaces the table's font (DialogFontFace picks it).
    DialogTemplateBytes(const DialogTemplate& dialog, std::wstring_view fontFace);

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void Word(WORD value) { m_words.push_back(value); }
    void Dword(DWORD value);
    void Text(std::wstring_view text);
    void AlignToDword();
    void Rectangle(const DluRect& rect);
    void Control(const ControlTemplate& control);

    std::vector<WORD> m_words;
};

// Window styles of a control of the tables, as the template gives them to the dialog manager.
struct NativeControlStyle {
    const wchar_t* windowClass;
    DWORD style;
    DWORD extendedStyle;
};
NativeControlStyle NativeStyleOf(const ControlTemplate& control);

}  // namespace kelvex
