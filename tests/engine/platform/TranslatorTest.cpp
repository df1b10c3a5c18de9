// The translator: which languages the catalogues hold, which one a locale asks for, texts looked
// up with and without a context and after a change of language; the page's catalogue reader.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/MessageCatalogue.h"
#include "engine/platform/Translator.h"

namespace {

using engine::Translator;

// Checks the translator against the catalogues under TRANSLATOR_LOCALE, then feeds whole catalogue
// files to MessageCatalogue directly. Translator is used through static calls, so its folder and
// language are shared by the tests, and the fixture sets the folder before each one and resets
// both afterwards. bytesOf() reads in binary, so that no byte is altered, and gives an empty
// string for a file it cannot open, which parse() must refuse.
std::string bytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class TranslatorTest : public ::testing::Test {
protected:
    void SetUp() override { Translator::setCatalogueFolder(TRANSLATOR_LOCALE); }
    void TearDown() override {
        Translator::setLanguage(Translator::kSourceLanguage);
        Translator::setCatalogueFolder("");
    }
};

TEST_F(TranslatorTest, OffersEnglishAndEveryLanguageWithACatalogue) {
    // The comparison covers the order too: English comes first.
    EXPECT_EQ(Translator::languages(), (std::vector<std::string>{"en", "de", "zh_CN"}));
}

TEST_F(TranslatorTest, ALocaleAsksForItsLanguageOrEnglish) {
    const std::vector<std::string> offered = {"en", "de", "ja", "zh_CN"};
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"de_DE.UTF-8", "de"},
        {"de_AT@euro", "de"},
        {"de-CH", "de"},
        {"ja", "ja"},
        {"zh_CN.UTF-8", "zh_CN"},
        {"zh-CN", "zh_CN"},
        {"zh", "zh_CN"},
        {"zh_TW", "zh_CN"},
        {"fr_FR.UTF-8", "en"},
        {"C", "en"},
        {"C.UTF-8", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"en_GB", "en"},
        {"d", "en"},
    };
    // The offered list is passed in, so Japanese can be tested without a catalogue. A bare "zh" or
    // another region still finds zh_CN, the one Chinese entry, while "d" must not match "de" as a
    // mere prefix.
    for (const auto& c : cases) {
        EXPECT_EQ(Translator::languageOfLocale(c.locale, offered), c.language) << c.locale;
    }
}

TEST_F(TranslatorTest, TextsComeInTheLanguageSetAndFallBackToTheirEnglish) {
    const struct {
        const char* language;
        const char* back;
        const char* name;
    } cases[] = {
        {"de", "Zurück", "Deutsch"},
        {"zh_CN", "返回", "English"},
        {"en", "Back", "English"},
        // A language without a catalogue shows English; so does going back to German after it.
        {"fr", "Back", "English"},
        {"de", "Zurück", "Deutsch"},
    };
    // The order of the rows matters, as each starts from the language the row before it left set.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Translator::setLanguage(c.language);
        // The language set is reported back even when it has no catalogue: after "fr" this is
        // "fr", though the texts are English.
        EXPECT_EQ(Translator::language(), c.language);
        EXPECT_STREQ(Translator::text("Back"), c.back);
        // The fallback is the text, not the context: zh_CN gives "English" here, not "language
        // name".
        EXPECT_STREQ(Translator::text("language name", "English"), c.name);
        // Without its context the same English is another text, which no catalogue translates.
        EXPECT_STREQ(Translator::text("English"), "English");
        EXPECT_STREQ(Translator::text("Untranslated"), "Untranslated");
        EXPECT_STREQ(Translator::text("Never written anywhere"), "Never written anywhere");
        EXPECT_EQ(Translator::text(nullptr), nullptr);
    }
}

TEST(MessageCatalogue, ReadsBothByteOrdersAndRefusesWhatIsNoCatalogue) {
    const std::string mo = std::string(TRANSLATOR_LOCALE) + "/de/LC_MESSAGES/tobirando.mo";
    for (const std::string& path : {mo, mo + ".big"}) {
        SCOPED_TRACE(path);
        engine::MessageCatalogue catalogue;
        ASSERT_TRUE(catalogue.parse(bytesOf(path)));
        ASSERT_NE(catalogue.find("Back"), nullptr);
        EXPECT_STREQ(catalogue.find("Back"), "Zurück");
        // A text with a context is stored under context, byte 4, text. The byte is added on its
        // own because in a literal "\x04English" the E would be read as another hex digit.
        ASSERT_NE(catalogue.find(std::string("language name") + '\x04' + "English"), nullptr);
        EXPECT_STREQ(catalogue.find(std::string("language name") + '\x04' + "English"), "Deutsch");
        // A miss is null here; falling back to the English text is the translator's part.
        EXPECT_EQ(catalogue.find("Untranslated"), nullptr);
        EXPECT_EQ(catalogue.find("English"), nullptr);
    }
    const std::string good = bytesOf(mo);
    // From the second on: a wrong start, a file one byte short of the 28-byte header, and one with
    // its header whole but its second half gone.
    const std::string damaged[] = {"", "not a catalogue at all, but long enough to be read",
                                   good.substr(0, 27), good.substr(0, good.size() / 2)};
    for (const std::string& bytes : damaged) {
        engine::MessageCatalogue catalogue;
        EXPECT_FALSE(catalogue.parse(bytes)) << bytes.size() << " bytes";
        // A refused file must leave no entries behind, not even those read before the damage
        // showed.
        EXPECT_EQ(catalogue.size(), 0u);
    }
}

}  // namespace
