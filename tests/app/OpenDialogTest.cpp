// The open-file dialog as a user meets it: the real dialog, answered by
// typing a name into it.
#include "WindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include <filesystem>

namespace {

struct SeenDialog {
  QString Title;
  QString Filter;
  QString StartName;
  QRect Frame; // where the frame stands, and the dialog's own size
};

// Answers the dialog that Execute is about to run: types Name and accepts,
// or cancels when Name is empty.
void AnswerRealDialog(const QString& Name, SeenDialog& Seen) {
  QTimer::singleShot(0, [Name, &Seen] {
    auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!Dialog) {
      ADD_FAILURE() << "no file dialog is running";
      return;
    }
    auto* NameEdit = Dialog->findChild<QLineEdit*>("fileNameEdit");
    const auto* Types = Dialog->findChild<QComboBox*>("fileTypeCombo");
    Seen = {Dialog->windowTitle(), Types ? Types->currentText() : QString(),
            NameEdit ? NameEdit->text() : QString(),
            QRect(Dialog->frameGeometry().topLeft(), Dialog->size())};
    if (Name.isEmpty() || !NameEdit) {
      Dialog->reject();
      return;
    }
    NameEdit->setText(Name);
    QMetaObject::invokeMethod(Dialog, "accept");
  });
}

// The window tests of this file, under its name.
using OpenDialogTest = WindowFixture;

TEST_F(OpenDialogTest, RealDialogTakesTypedNamesOfMissingFiles) {
  AnswerFileDialog = nullptr;
  TOpenDialog& Dialog = *fmMain->OpenDialog1;
  Dialog.SetTitle("Select  First File ");
  const std::string Segment = "a folder with a long name, to make the path longer than 260";
  std::string Deep = Segment;
  while (PathOf(Deep).size() < 280) {
    Deep.append("/").append(Segment);
  }
  std::filesystem::create_directories(PathOf(Deep));
  const std::string Missing = PathOf(Deep + "/not there yet.bin");
  SeenDialog Seen;

  AnswerRealDialog(QString::fromStdString(Missing), Seen);
  ASSERT_TRUE(Dialog.Execute());
  EXPECT_EQ(Dialog.Chosen().Text, Missing);
  EXPECT_EQ(Seen.Title, "Select  First File ");
  EXPECT_EQ(Seen.Filter, "Any File (*.*)");
  // Centred across the window's screen, its top at a third of the height left.
  const QRect Screen = fmMain->screen()->geometry();
  EXPECT_EQ(Seen.Frame.left(), Screen.left() + (Screen.width() - Seen.Frame.width()) / 2);
  EXPECT_EQ(Seen.Frame.top(), Screen.top() + (Screen.height() - Seen.Frame.height()) / 3);

  // The next run starts at the name chosen last; a name typed without a
  // folder is in the folder it shows.
  AnswerRealDialog("second.txt", Seen);
  ASSERT_TRUE(Dialog.Execute());
  EXPECT_EQ(Seen.StartName, "not there yet.bin");
  EXPECT_EQ(Dialog.Chosen().Text, PathOf(Deep + "/second.txt"));

  AnswerRealDialog("", Seen);
  EXPECT_FALSE(Dialog.Execute());
  EXPECT_EQ(Dialog.Chosen().Text, PathOf(Deep + "/second.txt"));
}

} // namespace
