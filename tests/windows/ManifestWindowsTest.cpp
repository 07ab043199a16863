#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/windows/WideText.h"

// The manifest built into kelvex.exe (KELVEX_EXE, set by tools/test-windows.sh), read back
// from the program file as Windows reads it when it starts the program.
namespace kelvex {
namespace {

std::optional<std::wstring> BuiltProgram() {
    const char* built = std::getenv("KELVEX_EXE");
    if (built == nullptr) return std::nullopt;
    return Widen(built);
}

// The text of resource 1 of type RT_MANIFEST, or nothing when there is none.
std::optional<std::string> ManifestOf(const std::wstring& program) {
    const HMODULE module = ::LoadLibraryExW(
        program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) return std::nullopt;
    std::optional<std::string> text;
    if (const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
        const HGLOBAL loaded = ::LoadResource(module, found);
        const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
        if (bytes != nullptr) {
            text.emplace(static_cast<const char*>(bytes), ::SizeofResource(module, found));
        }
    }
    ::FreeLibrary(module);
    return text;
}

struct ManifestPart {
    const char* what;
    const char* text;
};

// Each part as it must stand in the manifest; the attributes of one element are written in
// one order, so that a part found is the part meant.
constexpr ManifestPart kParts[] = {
    {"common controls 6",
     R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0" processorArchitecture="*" )"
     R"(publicKeyToken="6595b64144ccf1df")"},
    {"system-aware fallback", ">true/pm</dpiAware>"},
    {"per-monitor v2", ">PerMonitorV2, PerMonitor</dpiAwareness>"},
    {"long paths", ">true</longPathAware>"},
    {"no elevation", R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)"},
    {"Windows 7", R"(<supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>)"},
    {"Windows 8", R"(<supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>)"},
    {"Windows 8.1", R"(<supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/>)"},
    {"Windows 10 and 11", R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)"},
    {"DPI settings namespace 2005",
     R"(<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">)"},
    {"DPI settings namespace 2016",
     R"(<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">)"},
    {"long path namespace",
     R"(<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">)"},
};

TEST(Manifest, HoldsEveryPart) {
    const std::optional<std::wstring> program = BuiltProgram();
    if (!program) GTEST_SKIP() << "KELVEX_EXE names no built kelvex.exe";
    const std::optional<std::string> manifest = ManifestOf(*program);
    ASSERT_TRUE(manifest) << "kelvex.exe has no manifest of id 1";
    EXPECT_EQ(manifest->rfind("<?xml", 0), 0u) << *manifest;
    EXPECT_NE(manifest->find("</assembly>"), std::string::npos) << *manifest;
    for (const ManifestPart& part : kParts) {
        EXPECT_NE(manifest->find(part.text), std::string::npos) << part.what << " missing from:\n"
                                                                << *manifest;
    }
}

// The system takes the manifest as it is: an activation context made from it has the
// common controls of version 6 in place of the system's own comctl32.dll.
TEST(Manifest, GivesCommonControlsSix) {
    const std::optional<std::wstring> program = BuiltProgram();
    if (!program) GTEST_SKIP() << "KELVEX_EXE names no built kelvex.exe";
    ACTCTXW context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = program->c_str();
    context.lpResourceName = MAKEINTRESOURCEW(1);
    const HANDLE made = ::CreateActCtxW(&context);
    ASSERT_NE(made, INVALID_HANDLE_VALUE) << "the manifest was refused: " << ::GetLastError();
    ULONG_PTR cookie = 0;
    ASSERT_TRUE(::ActivateActCtx(made, &cookie));
    ACTCTX_SECTION_KEYED_DATA found{};
    found.cbSize = sizeof found;
    EXPECT_TRUE(::FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                           L"comctl32.dll", &found))
        << "comctl32.dll is not redirected: " << ::GetLastError();
    ::DeactivateActCtx(0, cookie);
    ::ReleaseActCtx(made);
}

}  // namespace
}  // namespace kelvex
