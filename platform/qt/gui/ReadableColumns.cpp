#include "ReadableColumns.h"

#include <QAbstractFileIconProvider>
#include <QAbstractItemModel>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };
constexpr std::array FittedColumns{SizeColumn, TypeColumn, DateColumn};

// What a column needs to show the text whole: the text and the margin the
// style leaves either side of it in a cell. The text's width is fractional
// where glyphs are placed at fractions of a pixel (a scaled screen), and a
// text wider than its room by any fraction is cut short.
int CellWidth(const QTreeView& View, const QString& Text) {
  const int Margin = View.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &View) + 1;
  return static_cast<int>(std::ceil(QFontMetricsF(View.font()).horizontalAdvance(Text))) +
         2 * Margin;
}

// The widest entry of the column in the folder the view shows, and its title.
int ContentWidth(const QTreeView& View, int Column) {
  int Width = View.header()->sectionSizeHint(Column);
  const QAbstractItemModel* Model = View.model();
  const QModelIndex Folder = View.rootIndex();
  for (int Row = 0, Rows = Model->rowCount(Folder); Row < Rows; ++Row) {
    Width = std::max(Width, CellWidth(View, Model->index(Row, Column, Folder).data().toString()));
  }
  return Width;
}

// The widest a size or a date can be in the listing's form (the locale's),
// and the widest type of some files often met as the dialog names them: for
// opening the dialog wide enough before it has read a folder.
int LikelyWidth(const QTreeView& View, int Column, const QAbstractFileIconProvider* Types) {
  const QLocale Locale = QLocale::system();
  int Width = View.header()->sectionSizeHint(Column);
  switch (Column) {
  case SizeColumn:
    // The last size before each next unit, the longest in its unit.
    for (int Power = 0; Power <= 50; Power += 10) {
      Width =
          std::max(Width, CellWidth(View, Locale.formattedDataSize((qint64{1024} << Power) - 1)));
    }
    break;
  case DateColumn:
    for (int Month = 1; Month <= 12; ++Month) {
      const QDateTime Late(QDate(2000, Month, 28), QTime(23, 58, 58));
      Width = std::max(Width, CellWidth(View, Locale.toString(Late, QLocale::ShortFormat)));
    }
    break;
  case TypeColumn:
    if (Types) {
      for (const char* Name : {"a.txt", "a.pdf", "a.zip", "a.iso", "a.bin", "a.tar.gz"}) {
        Width = std::max(Width, CellWidth(View, Types->type(QFileInfo(QString::fromLatin1(Name)))));
      }
    }
    break;
  default:
    break;
  }
  return Width;
}

// The listing writes every size under a kilobyte in "bytes", one byte too.
class TSizeDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QString displayText(const QVariant& Value, const QLocale& Locale) const override {
    QString Text = QStyledItemDelegate::displayText(Value, Locale);
    const QString OneByte = QLocale::system().formattedDataSize(1);
    if (Text == OneByte && Text.endsWith(QStringLiteral(" bytes"))) {
      Text.chop(1);
    }
    return Text;
  }
};

// Fits the columns once the events that change the listing have settled.
class TColumnFitter : public QObject {
public:
  explicit TColumnFitter(QTreeView& View) : QObject(&View), View(View) {
    Pending.setSingleShot(true);
    Pending.setInterval(0);
    connect(&Pending, &QTimer::timeout, this, [this] { Fit(); });
  }

  void Later() { Pending.start(); }

private:
  void Fit() {
    if (!View.model()) {
      return;
    }
    for (const int Column : FittedColumns) {
      View.header()->resizeSection(Column, ContentWidth(View, Column));
    }
  }

  QTreeView& View;
  QTimer Pending;
};

} // namespace

void KeepColumnsReadable(QFileDialog& Dialog, int WidestWidth) {
  auto* View = Dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  QAbstractItemModel* Model = View ? View->model() : nullptr;
  if (!Model) {
    return;
  }
  QHeaderView* Header = View->header();
  // Room the fitted columns will want beyond what Qt gave them, so that the
  // name column keeps its width as the dialog opens.
  int Wanted = 0;
  for (const int Column : FittedColumns) {
    Wanted += std::max(0, LikelyWidth(*View, Column, Dialog.iconProvider()) -
                              Header->sectionSize(Column));
  }
  View->setItemDelegateForColumn(SizeColumn, new TSizeDelegate(View));
  Header->setStretchLastSection(false);
  Header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
  for (const int Column : FittedColumns) {
    Header->setSectionResizeMode(Column, QHeaderView::Interactive);
  }

  auto* Fitter = new TColumnFitter(*View);
  const auto Fit = [Fitter] { Fitter->Later(); };
  QObject::connect(Model, &QAbstractItemModel::rowsInserted, Fitter, Fit);
  QObject::connect(Model, &QAbstractItemModel::rowsRemoved, Fitter, Fit);
  QObject::connect(Model, &QAbstractItemModel::dataChanged, Fitter, Fit);
  QObject::connect(Model, &QAbstractItemModel::layoutChanged, Fitter, Fit);
  QObject::connect(Model, &QAbstractItemModel::modelReset, Fitter, Fit);
  QObject::connect(&Dialog, &QFileDialog::directoryEntered, Fitter, Fit);
  Fit();

  Dialog.resize(std::max(Dialog.width(), std::min(Dialog.width() + Wanted, WidestWidth)),
                Dialog.height());
}
