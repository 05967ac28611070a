// What Qt draws speaks the language Qt has a translation for: the file
// dialog, the error box's button, a box's menu; the window's own texts and
// layout stay as they are in every language. The process starts under
// C.UTF-8, in Qt's English; each case loads another language and puts that
// back after.
#include "WindowFixture.h"

#include "Application.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

const QString English = "&Open";

struct LanguageCase {
  const char* Name;
  const char* Locale;
  // Whether Qt's translations are there at all: without them, an empty
  // folder stands in for Qt's.
  bool Installed;
  bool Found;
  // The dialog's accept button and the menu's Copy, as Qt's translation has
  // them; nullptr where only their being translated is checked.
  const char* Accept;
  const char* Copy;
  Qt::LayoutDirection Direction;
};

// What the dialog, the error box and a box's menu show, each as it is run.
struct Drawn {
  QString DialogTitle;
  QStringList DialogFilters;
  QString Accept;
  Qt::LayoutDirection DialogDirection = Qt::LeftToRight;
  QString BoxText;
  Qt::LayoutDirection BoxDirection = Qt::LeftToRight;
  QStringList Menu;
  Qt::LayoutDirection MenuDirection = Qt::LeftToRight;
};

// Qt's texts and direction as the language has them: the texts exactly where
// given, else only not Qt's English.
void ExpectSpoken(const Drawn& Seen, const char* Accept, const char* Copy,
                  Qt::LayoutDirection Direction) {
  if (Accept) {
    EXPECT_EQ(Seen.Accept, QString::fromUtf8(Accept));
  } else {
    EXPECT_NE(Seen.Accept, English);
  }
  ASSERT_EQ(Seen.Menu.size(), 2);
  if (Copy) {
    EXPECT_EQ(Seen.Menu[0], QString::fromUtf8(Copy));
  } else {
    EXPECT_NE(Seen.Menu[0], "Copy");
  }
  EXPECT_EQ(Seen.DialogDirection, Direction);
  EXPECT_EQ(Seen.BoxDirection, Direction);
  EXPECT_EQ(Seen.MenuDirection, Direction);
}

class LanguageFixture : public WindowFixture {
protected:
  // The menu comes by Shift+F10, in the active window.
  void SetUp() override {
    WindowFixture::SetUp();
    fmMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmMain));
  }

  void TearDown() override {
    Application->Language().Load(QLocale());
    WindowFixture::TearDown();
  }

  Drawn DrawEach() {
    Drawn Seen;
    Application->SetModalRunner([&Seen](QDialog& Shown) -> int {
      if (auto* Box = qobject_cast<QMessageBox*>(&Shown)) {
        Seen.BoxText = Box->text();
        Seen.BoxDirection = Box->layoutDirection();
      } else if (auto* Dialog = qobject_cast<QFileDialog*>(&Shown)) {
        Seen.DialogTitle = Dialog->windowTitle();
        Seen.DialogFilters = Dialog->nameFilters();
        Seen.Accept = Dialog->labelText(QFileDialog::Accept);
        Seen.DialogDirection = Dialog->layoutDirection();
      }
      return QDialog::Rejected;
    });
    QTest::mouseClick(fmMain->RichEdit1->viewport(), Qt::LeftButton);
    Application->HandleEvent(
        [] { throw std::runtime_error("Cannot open file \"/a/b.txt\". Permission denied"); });

    fmMain->RichEdit3->SetText(AbcDigest);
    fmMain->RichEdit3->setFocus();
    QTimer::singleShot(0, [&Seen] {
      if (auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (const QAction* Action : Menu->actions()) {
          Seen.Menu << Action->text().remove('&');
        }
        Seen.MenuDirection = Menu->layoutDirection();
        Menu->close();
      }
    });
    QTest::keyClick(fmMain->RichEdit3, Qt::Key_F10, Qt::ShiftModifier);
    fmMain->RichEdit3->SetText("");
    return Seen;
  }
};

class LanguageTest : public LanguageFixture, public testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageTest, QtsPartsSpeakItAndTheWindowStaysAsItIs) {
  const LanguageCase& Case = GetParam();
  const Drawn InEnglish = DrawEach();
  ASSERT_EQ(InEnglish.Accept, English);
  ASSERT_EQ(InEnglish.Menu, (QStringList{"Copy", "Select All"}));
  // After the same steps in either language, with the menu's key pressed.
  const QImage InEnglishWindow = fmMain->grab().toImage();

  QTemporaryDir NoTranslations;
  ASSERT_TRUE(NoTranslations.isValid());
  EXPECT_EQ(Application->Language().Load(QLocale(Case.Locale),
                                         Case.Installed ? TToolkitLanguage::InstalledFolder()
                                                        : NoTranslations.path()),
            Case.Found);
  QCoreApplication::processEvents();
  const Drawn InLanguage = DrawEach();

  ExpectSpoken(InLanguage, Case.Accept, Case.Copy, Case.Direction);
  // Velisto's own texts, whatever the language.
  EXPECT_EQ(InLanguage.DialogTitle, InEnglish.DialogTitle);
  EXPECT_EQ(InLanguage.DialogFilters, InEnglish.DialogFilters);
  EXPECT_EQ(InLanguage.BoxText.toStdString(), "Cannot open file \"/a/b.txt\". Permission denied.");
  // The window, its own texts and its layout included, to the pixel.
  EXPECT_EQ(fmMain->layoutDirection(), Qt::LeftToRight);
  EXPECT_TRUE(fmMain->grab().toImage() == InEnglishWindow) << "the window is not as in English";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageTest,
    testing::Values(
        LanguageCase{"German", "de_DE", true, true, "&Öffnen", "Kopieren", Qt::LeftToRight},
        // Qt turns a right-to-left language's layout around.
        LanguageCase{"Arabic", "ar_EG", true, true, nullptr, nullptr, Qt::RightToLeft},
        // Qt has no Icelandic.
        LanguageCase{"NoTranslationForIt", "is_IS", true, false, "&Open", "Copy", Qt::LeftToRight},
        LanguageCase{"NoTranslationInstalled", "de_DE", false, false, "&Open", "Copy",
                     Qt::LeftToRight}),
    [](const testing::TestParamInfo<LanguageCase>& Info) { return Info.param.Name; });

struct StartCase {
  QLocale::Language Language;
  const char* Accept;
  const char* Copy;
  Qt::LayoutDirection Direction;
};

// The language the environment names at start, as the program starts: ctest
// runs this under C.UTF-8 and under German, Arabic and Icelandic.
TEST_F(LanguageFixture, AtStartTheEnvironmentsOne) {
  const std::vector<StartCase> Cases = {
      {QLocale::C, "&Open", "Copy", Qt::LeftToRight},
      {QLocale::English, "&Open", "Copy", Qt::LeftToRight},
      {QLocale::German, "&Öffnen", "Kopieren", Qt::LeftToRight},
      {QLocale::Arabic, nullptr, nullptr, Qt::RightToLeft},
      {QLocale::Icelandic, "&Open", "Copy", Qt::LeftToRight},
  };
  const auto Case = std::find_if(Cases.begin(), Cases.end(), [](const StartCase& Each) {
    return Each.Language == QLocale().language();
  });
  ASSERT_NE(Case, Cases.end()) << "no case for " << QLocale().name().toStdString();
  ExpectSpoken(DrawEach(), Case->Accept, Case->Copy, Case->Direction);
  const QImage InLanguageWindow = fmMain->grab().toImage();

  // The window as under C.UTF-8, with Qt's English.
  Application->Language().Load(QLocale::c());
  QCoreApplication::processEvents();
  EXPECT_TRUE(fmMain->grab().toImage() == InLanguageWindow) << "the window is not as in English";
}

} // namespace
