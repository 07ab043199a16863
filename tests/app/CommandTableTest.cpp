// The table of commands, switches and options holds together: every letter and name says one
// thing, every command names switches the table has, and the usage text, which the table
// cannot change, explains exactly the switches the table says it does.
#include "app/CommandTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "app/ProgramTexts.h"

namespace kelvex {
namespace {

const TargetPlatform kSystems[] = {TargetPlatform::Linux, TargetPlatform::Windows};

// Both platforms are checked because Switches and FindSwitch take the platform, so each platform's
// table must hold together on its own.
TEST(CommandTable, EachLetterNamesOneSwitchTypedInEitherCase) {
    for (const TargetPlatform system : kSystems) {
        std::set<char> letters;
        for (const SwitchRow& row : Switches(system)) {
            EXPECT_TRUE((row.letter >= 'A' && row.letter <= 'Z') ||
                        (row.letter >= '0' && row.letter <= '9'))
                << row.letter;
            // std::set::insert gives false in .second when the letter is already there, which is
            // how a letter used by two rows is caught.
            EXPECT_TRUE(letters.insert(row.letter).second) << "twice: " << row.letter;
            const char lower = static_cast<char>(std::tolower(row.letter));
            for (const char typed : {row.letter, lower}) {
                // ASSERT rather than EXPECT stops the test here, so the next line never reads a
                // member through a null result.
                ASSERT_NE(FindSwitch(typed, system), nullptr) << typed;
                EXPECT_EQ(FindSwitch(typed, system)->letter, row.letter) << typed;
            }
            EXPECT_NE(row.help, nullptr) << row.letter;
            EXPECT_NE(row.apply, nullptr) << row.letter;
        }
        // A letter no row has must give null rather than some nearby row.
        EXPECT_EQ(FindSwitch('?', system), nullptr);
    }
}

TEST(CommandTable, EachCommandNamesSwitchesOfTheTableOnce) {
    for (const TargetPlatform system : kSystems) {
        std::set<std::string> names;
        for (const CommandRow& command : Commands(system)) {
            EXPECT_TRUE(names.insert(command.name).second) << "twice: " << command.name;
            // The two lookups must agree: name to kind through FindCommand, and kind back to name
            // through CommandOf.
            EXPECT_EQ(FindCommand(command.name, system)->kind, command.kind);
            EXPECT_EQ(CommandOf(command.kind).name, std::string(command.name));
            EXPECT_NE(command.run, nullptr) << command.name;
            std::set<char> letters;
            // The required and optional letters go into one set, so a letter named in both lists
            // counts as a duplicate too.
            for (const std::string_view list : {command.required, command.optional}) {
                for (const char letter : list) {
                    EXPECT_NE(FindSwitch(letter, system), nullptr) << command.name << letter;
                    EXPECT_TRUE(letters.insert(letter).second) << command.name << " " << letter;
                }
            }
        }
        EXPECT_EQ(FindCommand("Purge", system), nullptr);  // the command word is lower case
    }
}

TEST(CommandTable, EachOptionSpellingIsOneOptionsAndNoCommand) {
    // The set spans all options, so a spelling shared by two different options is caught as well
    // as one repeated within a single option.
    std::set<std::string_view> spellings;
    for (const OptionRow& option : Options()) {
        for (const std::string_view list : {option.names, option.alsoAccepted}) {
            for (const std::string_view spelling : Words(list)) {
                EXPECT_TRUE(spellings.insert(spelling).second) << "twice: " << spelling;
                // The comparison is by address, so FindOption must return this very row and not an
                // equal copy. No spelling may also be a command word, so a word on the command
                // line can be only one of the two.
                EXPECT_EQ(FindOption(spelling), &option) << spelling;
                EXPECT_EQ(FindCommand(spelling), nullptr) << spelling;
            }
        }
    }
    // Option matching is exact: a spelling in other letter case, or with an extra character after
    // it, matches nothing.
    EXPECT_EQ(FindOption("--Help"), nullptr);
    EXPECT_EQ(FindOption("/?x"), nullptr);
}

// The usage text stays as its users know it: a switch it explains has its line there, and
// every other switch it shows gets one after it.
TEST(CommandTable, TheUsageTextExplainsTheSwitchesSaidToBeInIt) {
    for (const SwitchRow& row : Switches()) {
        // A switch counts as explained only where a line starts with a tab, its usage form and
        // another tab. The same form inside a sentence or an example does not count.
        const bool explained =
            UsageText().find("\n\t" + UsageForm(row) + "\t") != std::string::npos;
        EXPECT_EQ(explained, row.inUsageText) << row.letter;
        if (row.inUsageText) {
            // A switch the usage text already explains must not also have an added line, or it
            // would be explained twice.
            EXPECT_EQ(row.usageLine, nullptr) << row.letter;
        }
    }
    for (const CommandRow& command : Commands()) {
        for (const std::string_view list : {command.required, command.optional}) {
            // Every switch that any command takes must be explained somewhere: either in the usage
            // text or by its own added line.
            for (const SwitchRow& row : SwitchesNamed(list)) {
                EXPECT_TRUE(row.inUsageText || row.usageLine != nullptr)
                    << command.name << " /" << row.letter;
            }
        }
    }
}

TEST(CommandTable, NamesEachSwitchWithItsValue) {
    struct Case {
        char letter;
        const char* help;
        const char* usage;
    };
    // The help and usage forms may name the value differently: 'E' shows "items" in the help and
    // "extensions" in the usage text. Switches without a value, such as 'R' and the digit '1',
    // appear bare in both.
    for (const Case& c : {Case{'N', "/N:num", "/N:num"}, Case{'E', "/E:items", "/E:extensions"},
                          Case{'R', "/R", "/R"}, Case{'1', "/1", "/1"}}) {
        EXPECT_EQ(HelpForm(*FindSwitch(c.letter)), c.help);
        EXPECT_EQ(UsageForm(*FindSwitch(c.letter)), c.usage);
    }
}

TEST(CommandTable, WordsSplitAtBlanks) {
    EXPECT_EQ(Words("--help -h"), (std::vector<std::string_view>{"--help", "-h"}));
    // Leading, trailing and repeated blanks produce no empty words.
    EXPECT_EQ(Words(" /H  /h "), (std::vector<std::string_view>{"/H", "/h"}));
    EXPECT_TRUE(Words("").empty());
}

}  // namespace
}  // namespace kelvex
