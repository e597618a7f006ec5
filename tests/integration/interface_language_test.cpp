// The interface language chosen from the environment, each language loaded, and the translation
// source checked against the formats the programs fill in.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <map>
#include <string>

#include "framework/core/afx_messages.h"
#include "framework/core/interface_text.h"
#include "framework/core/language.h"

namespace {

struct Environment {
    std::map<std::string, std::string> values;
    const char* operator()(const char* name) const {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    }
};

}  // namespace

TEST(InterfaceLanguage, ChosenAsGettextChoosesACatalogue) {
    using L = InterfaceLanguage;
    const struct {
        std::map<std::string, std::string> env;
        L expected;
    } cases[] = {
        {{}, L::chinese},
        {{{"LANG", "C"}}, L::chinese},
        {{{"LANG", "C.UTF-8"}}, L::chinese},
        {{{"LANG", "POSIX"}}, L::chinese},
        {{{"LANG", "zh_CN.UTF-8"}}, L::chinese},
        {{{"LANG", "zh_TW.UTF-8"}}, L::chinese},
        {{{"LANG", "en_US.UTF-8"}}, L::english},
        {{{"LANG", "de_DE.UTF-8"}}, L::english},
        // LC_ALL before LC_MESSAGES before LANG; an empty one counts as unset.
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, L::english},
        {{{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, L::chinese},
        {{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, L::english},
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, L::chinese},
        // LANGUAGE: its first Chinese or English entry, and only under a locale that is not C.
        {{{"LANGUAGE", "en_US:zh_CN"}, {"LANG", "zh_CN.UTF-8"}}, L::english},
        {{{"LANGUAGE", "fr:zh_CN:en"}, {"LANG", "en_US.UTF-8"}}, L::chinese},
        {{{"LANGUAGE", "fr"}, {"LANG", "zh_CN.UTF-8"}}, L::chinese},
        {{{"LANGUAGE", "en"}, {"LC_ALL", "C.UTF-8"}}, L::chinese},
        {{{"LANGUAGE", "en"}}, L::chinese},
        {{{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, L::english},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& [name, value] : c.env)
            shown += name + "=" + value + " ";
        EXPECT_EQ(ChooseInterfaceLanguage(Environment{c.env}), c.expected) << shown;
    }
}

// Every translation has the conversions of its source, in the same order or numbered: a
// translated format is filled in with the source's arguments.
TEST(InterfaceLanguage, TranslationsKeepTheirSourcesConversions) {
    QFile file(QStringLiteral(INTERFACE_TS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QRegularExpression conversion(QStringLiteral("%(?:(\\d)\\$)?(l{0,2}[dsu]|z[u]|%|\\d)"));
    const auto conversions = [&](const QString& text) {
        std::map<int, QString> found;
        int next = 1;
        for (auto it = conversion.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(2) == "%")
                continue;
            const int at = m.captured(1).isEmpty() ? next++ : m.captured(1).toInt();
            found[at] = m.captured(2);
        }
        return found;
    };
    QXmlStreamReader ts(&file);
    QString source;
    int messages = 0;
    while (!ts.atEnd()) {
        if (ts.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (ts.name() == u"source") {
            source = ts.readElementText();
        } else if (ts.name() == u"translation") {
            const QString translation = ts.readElementText();
            ++messages;
            EXPECT_FALSE(translation.isEmpty()) << source.toStdString();
            EXPECT_EQ(conversions(translation), conversions(source))
                << source.toStdString() << " -> " << translation.toStdString();
        }
    }
    EXPECT_FALSE(ts.hasError()) << ts.errorString().toStdString();
    EXPECT_GT(messages, 0);
}

// English translations use English punctuation: no full-width colon, comma, full stop or
// bracket of the Chinese sources is left in them.
TEST(InterfaceLanguage, EnglishTranslationsHaveNoFullWidthPunctuation) {
    QFile file(QStringLiteral(INTERFACE_TS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The CJK symbols and punctuation block (、。《》「」【】...) and the full-width forms of
    // ASCII punctuation (：，；！？（）...).
    const QRegularExpression full_width(
        QStringLiteral("[\\x{3000}-\\x{303F}\\x{FF01}-\\x{FF0F}\\x{FF1A}-\\x{FF20}"
                       "\\x{FF3B}-\\x{FF40}\\x{FF5B}-\\x{FF65}]"));
    ASSERT_TRUE(full_width.isValid()) << full_width.errorString().toStdString();
    ASSERT_TRUE(full_width.match(QStringLiteral("a\uFF1Ab")).hasMatch());
    QXmlStreamReader ts(&file);
    QString source;
    int translations = 0;
    while (!ts.atEnd()) {
        if (ts.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (ts.name() == u"source") {
            source = ts.readElementText();
        } else if (ts.name() == u"translation") {
            const QString translation = ts.readElementText();
            ++translations;
            const QRegularExpressionMatch found = full_width.match(translation);
            EXPECT_FALSE(found.hasMatch())
                << "\"" << found.captured().toStdString() << "\" in the English text \""
                << translation.toStdString() << "\" (source \"" << source.toStdString() << "\")";
        }
    }
    EXPECT_FALSE(ts.hasError()) << ts.errorString().toStdString();
    EXPECT_GT(translations, 0);
}

// Each language loaded on a clean application and removed again after the test.
class LoadedLanguage : public testing::Test {
protected:
    void TearDown() override {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        fw::SetTextTranslator(nullptr);
        QLocale::setDefault(QLocale::system());
    }

    // The Cancel button of Qt's own file dialog, as Qt's translation (if any) names it.
    static QString FileDialogCancel() {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        return dialog.labelText(QFileDialog::Reject).remove('&');
    }
};

// Under English, our texts and the formats filled in are English, and Qt's own dialogs speak
// English: no Chinese Qt translation is loaded.
TEST_F(LoadedLanguage, EnglishTranslatesOurTextsAndLeavesQtEnglish) {
    ASSERT_TRUE(LoadInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::english));
    EXPECT_EQ(fw::Translated(kAfxUntitled), "Untitled");
    EXPECT_EQ(fw::ShownText("文件(&F)").toStdString(), "&File");
    EXPECT_EQ(fw::FormatText(kAfxPathTooLong, std::size_t{4095}, std::size_t{5000}),
              "The path is too long to open: a full path may have at most 4095 bytes, and this "
              "one has 5000 bytes.");
    // A text that is no marked source (a file name) passes unchanged.
    EXPECT_EQ(fw::ShownText("/tmp/图片.bmp").toStdString(), "/tmp/图片.bmp");
    EXPECT_EQ(FileDialogCancel(), QStringLiteral("Cancel"));
}

// Under Chinese our texts stay as written and Qt's dialogs speak Chinese.
TEST_F(LoadedLanguage, ChineseKeepsOurTextsAndLoadsQtsChinese) {
    ASSERT_TRUE(LoadInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::chinese));
    EXPECT_EQ(fw::Translated(kAfxUntitled), "无标题");
    EXPECT_EQ(fw::FormatText(kAfxPrinterNotFound, "PDF"), "找不到打印机“PDF”。");
    EXPECT_EQ(FileDialogCancel(), QStringLiteral("取消"));
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
}
