/*
 * Sets an English default locale, loads the Chinese interface language over it, and checks that
 * the default locale turns Chinese and a message box's OK button reads 确定.
 */
#include "framework/core/language.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

TEST(Language, FrameworkButtonsSpeakChineseWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(LoadInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::chinese));
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    QMessageBox box(QMessageBox::Warning, "pixpeek", "text", QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text().remove('&'), QString("确定"));
}
