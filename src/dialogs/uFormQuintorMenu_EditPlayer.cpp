// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/uFormQuintorMenu_EditPlayer.h"

#include "statistics/uFormQuintorStatistics.h"
#include "storage/uAnsiText.h"
#include "storage/uReportNames.h"
#include "storage/uTGameRecords.h"
#include "storage/uTPlayer.h"
#include "storage/uTStatistics.h"
#include "storage/uWholeFile.h"
#include "storage/uWriteError.h"
#include "strategy/uTComputerPlayer.h"
#include "strategy/uTTrainer.h"
#include "windowkit/uCompareListItems.h"
#include "windowkit/uFormCaption.h"
#include "windowkit/uScreenFit.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <array>
#include <cstdlib>

namespace {

// Help context numbers handed to SetFormHelpContext for the dialog and for the player-kind and
// trainer controls.
constexpr int HelpContextEditPlayer = 30300;
constexpr int HelpContextComputer = 30310;
// Each statistics row keeps its report's full path in column 0 under this role;
// ListViewStatsSelectItem reads it back.
constexpr int ReportPathRole = Qt::UserRole;

// The direction of each statistics column for the whole run of the program.
TListSortState &StatisticsSortState()
{
    // A function-local static, so sort directions are shared by every instance of the dialog and
    // survive closing it.
    static TListSortState state;
    return state;
}

TCompareMode StatisticsCompareMode(int column)
{
    switch (column) {
    // Column 0 (game number) and column 2 (points) compare as numbers, column 1 as dates, anything
    // else as text.
    case 0:
    case 2: return TCompareMode::Number;
    case 1: return TCompareMode::Date;
    default: return TCompareMode::Text;
    }
}

// The trainer choice showing a stored threshold: off, or the nearest offered
// one (a value edited into the profile by hand still means "on").
int TrainerIndex(int tenths)
{
    // Zero or negative means off: item 0, "Aus".
    if (tenths <= 0)
        return 0;
    // Strict "<" keeps the earlier threshold on a tie, so a value exactly between two picks the
    // lower index.
    int best = 0;
    for (std::size_t i = 1; i < TTrainer::Thresholds.size(); ++i)
        if (std::abs(TTrainer::Thresholds[i] - tenths) < std::abs(TTrainer::Thresholds[static_cast<std::size_t>(best)] - tenths))
            best = static_cast<int>(i);
    // Plus one because combo item 0 is "Aus" and the thresholds follow in order.
    return best + 1;
}

QString GameTypeText(const RPlayerStatistics &game)
{
    return ::GameTypeText(game.DiceCount, game.GameCount);
}

QTreeWidgetItem *StatisticsRow(const RPlayerStatistics &game, const QString &type, const QString &reportPath,
                               const QIcon &picture)
{
    // Columns: game number, date, points (centred), game type; the report path and icon go on
    // column 0.
    auto *row = new QTreeWidgetItem(
        QStringList{QString::number(game.GameNumber), game.DateText, QString::number(game.Points), type});
    row->setTextAlignment(2, Qt::AlignCenter);
    row->setData(0, ReportPathRole, reportPath);
    row->setIcon(0, picture);
    return row;
}

// Pairs of "description|patterns"; PictureFilters turns each pair into a Qt name filter.
const QString PictureFilterPairs = QStringLiteral(
    "Alle (*.png;*.jpg;*.jpeg;*.bmp;)|*.png;*.jpg;*.jpeg;*.bmp|Portable network graphics (AlphaControls) (*.png)|*.png|"
    "JPEG-Grafikdatei (*.jpg)|*.jpg|JPEG-Grafikdatei (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");

struct TDiceButtonDef {
    const char *Name;
    const char *Hint;
};
// A button's position here is its id in m_DiceButtons, its icon number
// ("dicecolor0".."dicecolor5") and the dice type stored in the profile.
constexpr std::array<TDiceButtonDef, 6> DiceButtons{{
    {"SpeedButtonDef", "Weisse Würfel"},
    {"SpeedButtonRed", "Rote Würfel"},
    {"SpeedButtonBlue", "Blaue Würfel"},
    {"SpeedButtonDarkBlack", "Schwarze Würfel"},
    {"SpeedButtonGreen", "Grüne Würfel"},
    {"SpeedButtonRandom", "Graue Würfel"},
}};

QLabel *AddLabel(QGridLayout *grid, const QString &text, int row, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Labels sit in column 0, top-left aligned, so they stay level with tall panels in column 1.
    grid->addWidget(label, row, 0, Qt::AlignTop | Qt::AlignLeft);
    return label;
}

// The picture chosen in a file dialog that previews the highlighted file.
QString ChoosePicture(QWidget *parent, const QString &start)
{
    QFileDialog dialog(parent, QStringLiteral("Hintergrundbild suchen"), start);
    // The non-native dialog is needed to reach its layout and add the preview.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(PictureFilters());
    auto *preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("LabelPicturePreview"));
    preview->setFixedSize(180, 140);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    // If the layout is not a grid, the dialog simply has no preview.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(preview, 1, grid->columnCount(), grid->rowCount() - 1, 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString &path) {
        // Only regular files are loaded; a highlighted folder clears the preview.
        const QPixmap picture = IsRegularFile(path) ? QPixmap(path) : QPixmap();
        preview->setPixmap(picture.isNull() ? QPixmap()
                                            : picture.scaled(preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
    // Cancel or no selection returns an empty string, which ButtonBrowseClick treats as "keep the
    // old picture".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QString RejectedNameMessage(const QString &name)
{
    QString refused;
    // Each refused character is listed once, in order of first appearance.
    for (const QChar ch : name) {
        if (!IsAnsiRepresentable(QString(ch)) && !refused.contains(ch))
            refused += ch;
    }
    return QStringLiteral("Der Name \"%1\" enthält Zeichen, die Quintor nicht speichern kann: %2\n\n"
                          "Bitte wählen Sie einen Namen ohne diese Zeichen.")
        .arg(name, refused);
}

QStringList PictureFilters()
{
    QStringList filters;
    const QStringList parts = PictureFilterPairs.split(QLatin1Char('|'));
    // Steps two at a time; a trailing description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i);
        // Worked example: "Alle (*.png;*.jpg;*.jpeg;*.bmp;)" is cut at its last " (" to "Alle",
        // and the patterns become "*.png *.jpg *.jpeg *.bmp", giving "Alle (*.png *.jpg *.jpeg
        // *.bmp)".
        description.truncate(description.lastIndexOf(QLatin1String(" (")));
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

// Edits go to the copy m_Edited; the caller's profile, held by reference and so required to
// outlive the dialog, is written only after a successful save in ButtonOkClick.
TFormQuintorMenu_EditPlayer::TFormQuintorMenu_EditPlayer(TPlayer &profile, const QString &dataFolder,
                                                         const QString &profileFile, QWidget *parent)
    : QDialog(parent), m_Profile(profile), m_Edited(std::make_unique<TPlayer>(profile)), m_DataFolder(dataFolder),
      m_ProfileFile(profileFile)
{
    setObjectName(QStringLiteral("FormQuintorMenu_EditPlayer"));
    FitToScreen(this, QSize(690, 580), QSize(600, 350));
    CreateControls();
    SetFormCaption(this, QStringLiteral("Spielerdaten bearbeiten"));
    SetFormHelpContext(this, HelpContextEditPlayer);
}

TFormQuintorMenu_EditPlayer::~TFormQuintorMenu_EditPlayer() = default;

// Order matters: CreatePlayerKindChoice runs before CreateTrainerChoice, which connects to
// m_ComboBoxComputer. m_ButtonOk must exist before any text is set in the name edit, whose change
// handler enables it.
void TFormQuintorMenu_EditPlayer::CreateControls()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 12, 14, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(1, 1);

    QLabel *nameLabel = AddLabel(grid, QStringLiteral("Spielername:"), 0, this);
    nameLabel->setObjectName(QStringLiteral("LabelPlayerName"));
    m_EditPlayerName = new QLineEdit(this);
    m_EditPlayerName->setObjectName(QStringLiteral("EditPlayerName"));
    nameLabel->setBuddy(m_EditPlayerName);
    m_EditPlayerName->setFixedWidth(249);
    connect(m_EditPlayerName, &QLineEdit::textChanged, this, &TFormQuintorMenu_EditPlayer::EditPlayerNameChange);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_EditPlayerName);
    nameRow->addSpacing(16);
    auto *kindLabel = new QLabel(QStringLiteral("Spielt als:"), this);
    kindLabel->setObjectName(QStringLiteral("LabelComputer"));
    SetFormHelpContext(kindLabel, HelpContextComputer);
    nameRow->addWidget(kindLabel);
    nameRow->addWidget(CreatePlayerKindChoice());
    nameRow->addStretch(1);
    grid->addLayout(nameRow, 0, 1);

    AddLabel(grid, QStringLiteral("Trainer:"), 1, this)->setObjectName(QStringLiteral("LabelTrainer"));
    grid->addWidget(CreateTrainerChoice(), 1, 1);
    AddLabel(grid, QStringLiteral("Spieltisch:"), 2, this)->setObjectName(QStringLiteral("sLabel1"));
    grid->addWidget(CreateBackgroundPanel(), 2, 1);
    AddLabel(grid, QStringLiteral("Würfelfarbe:"), 3, this)->setObjectName(QStringLiteral("sLabel2"));
    grid->addWidget(CreateDicePanel(), 3, 1);
    AddLabel(grid, QStringLiteral("Statistiken"), 4, this)->setObjectName(QStringLiteral("LabelStatistics"));
    grid->addWidget(CreateStatisticsPanel(), 4, 1);
    grid->setRowStretch(4, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ButtonCancel = new QPushButton(QStringLiteral("A&bbruch"), this);
    m_ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Click focus only and not auto-default, so Enter keeps going to "&Ok".
    m_ButtonCancel->setFocusPolicy(Qt::ClickFocus);
    m_ButtonCancel->setAutoDefault(false);
    m_ButtonOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    m_ButtonOk->setDefault(true);
    // Disabled until the name is non-empty; FormActivate sets the real state.
    m_ButtonOk->setEnabled(false);
    buttons->addWidget(m_ButtonCancel);
    buttons->addWidget(m_ButtonOk);
    grid->addLayout(buttons, 5, 0, 1, 2);
    // Cancel ends without touching the profile or its file.
    connect(m_ButtonCancel, &QPushButton::clicked, this, [this] { done(ResultCancel); });
    connect(m_ButtonOk, &QPushButton::clicked, this, &TFormQuintorMenu_EditPlayer::ButtonOkClick);
}

QWidget *TFormQuintorMenu_EditPlayer::CreatePlayerKindChoice()
{
    m_ComboBoxComputer = new QComboBox(this);
    m_ComboBoxComputer->setObjectName(QStringLiteral("ComboBoxComputer"));
    m_ComboBoxComputer->setToolTip(QStringLiteral("Ein Mensch spielt selbst, ein Computerspieler zieht allein"));
    SetFormHelpContext(m_ComboBoxComputer, HelpContextComputer);
    // The item's position is the stored "Computer" value.
    m_ComboBoxComputer->addItem(QStringLiteral("Mensch"));
    for (const TStrength strength : {TStrength::Beginner, TStrength::Advanced, TStrength::Pro})
    {
        // Items 1 to 3 are Beginner, Advanced and Pro, each with its description as the item's
        // tooltip.
        m_ComboBoxComputer->addItem(QStringLiteral("Computer: ") + StrengthName(strength));
        m_ComboBoxComputer->setItemData(m_ComboBoxComputer->count() - 1, StrengthDescription(strength),
                                        Qt::ToolTipRole);
    }
    return m_ComboBoxComputer;
}

QWidget *TFormQuintorMenu_EditPlayer::CreateTrainerChoice()
{
    m_ComboBoxTrainer = new QComboBox(this);
    m_ComboBoxTrainer->setObjectName(QStringLiteral("ComboBoxTrainer"));
    m_ComboBoxTrainer->setToolTip(QStringLiteral("Fragt vor einem Zug nach, der im Mittel mehr Punkte kostet "
                                                 "als hier gewählt, und zeigt auf Wunsch den besseren"));
    SetFormHelpContext(m_ComboBoxTrainer, HelpContextComputer);
    // Item data is the threshold in tenths, 0 for off; ButtonOkClick saves this data, not the
    // index.
    m_ComboBoxTrainer->addItem(QStringLiteral("Aus"), 0);
    const QLocale german(QLocale::German);
    for (const int tenths : TTrainer::Thresholds) {
        // German format with up to three significant digits: 15 tenths gives "1,5", and 10 gives
        // "1" with the singular "Punkt".
        const QString points = german.toString(tenths / 10.0, 'g', 3);
        m_ComboBoxTrainer->addItem(
            QStringLiteral("Nachfragen, wenn ein Zug mehr als %1 %2 kostet")
                .arg(points, tenths == 10 ? QStringLiteral("Punkt") : QStringLiteral("Punkte")),
            tenths);
    }
    // What a computer's strength means in points, where a person's trainer
    // would stand; it wraps on narrow screens.
    m_LabelStrength = new QLabel(this);
    m_LabelStrength->setObjectName(QStringLiteral("LabelStrength"));
    m_LabelStrength->setWordWrap(true);
    m_LabelStrength->setToolTip(QStringLiteral("Mittel allein gespielter Partien nach den Standardregeln"));
    // A computer player needs no trainer.
    connect(m_ComboBoxComputer, &QComboBox::currentIndexChanged, m_ComboBoxTrainer, [this](int kind) {
        m_ComboBoxTrainer->setEnabled(kind == 0);
        m_LabelStrength->setText(StrengthDescription(StrengthOf(kind)));
    });
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_ComboBoxTrainer);
    row->addWidget(m_LabelStrength, 1);
    return panel;
}

QWidget *TFormQuintorMenu_EditPlayer::CreateBackgroundPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelBackgroundSettings"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 6, 6, 6);
    m_RadioButtonColor = new QRadioButton(QStringLiteral("Standardfarbe"), panel);
    m_RadioButtonColor->setObjectName(QStringLiteral("RadioButtonColor"));
    // Default only; FormActivate checks whichever the profile stores. The two radios share a
    // parent and so exclude each other.
    m_RadioButtonColor->setChecked(true);
    m_RadioButtonFile = new QRadioButton(QStringLiteral("Bild:"), panel);
    m_RadioButtonFile->setObjectName(QStringLiteral("RadioButtonFile"));
    m_EditBackgroundPicture = new QLineEdit(panel);
    m_EditBackgroundPicture->setObjectName(QStringLiteral("EditBackgroundPicture"));
    m_EditBackgroundPicture->setAccessibleName(QStringLiteral("Hintergrundbild"));
    // The path changes only through the browse button.
    m_EditBackgroundPicture->setReadOnly(true);
    auto *browse = new QPushButton(QStringLiteral("..."), panel);
    browse->setObjectName(QStringLiteral("ButtonBrowse"));
    browse->setToolTip(QStringLiteral("Hintergrundbild suchen"));
    browse->setAccessibleName(QStringLiteral("Hintergrundbild suchen"));
    browse->setFixedSize(36, 25);
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &TFormQuintorMenu_EditPlayer::ButtonBrowseClick);
    grid->addWidget(m_RadioButtonColor, 0, 0, 1, 3);
    grid->addWidget(m_RadioButtonFile, 1, 0);
    grid->addWidget(m_EditBackgroundPicture, 1, 1);
    grid->addWidget(browse, 1, 2);
    grid->setColumnMinimumWidth(0, 90);
    grid->setColumnStretch(1, 1);
    return panel;
}

QWidget *TFormQuintorMenu_EditPlayer::CreateDicePanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("sPanelDiceSettings"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->setSpacing(8);
    // A QButtonGroup is exclusive by default, so exactly one dice colour stays checked once one
    // is.
    m_DiceButtons = new QButtonGroup(this);
    for (std::size_t type = 0; type < DiceButtons.size(); ++type) {
        auto *button = new QToolButton(panel);
        button->setObjectName(QLatin1String(DiceButtons[type].Name));
        button->setToolTip(QString::fromUtf8(DiceButtons[type].Hint));
        // The button shows the colour only.
        button->setAccessibleName(QString::fromUtf8(DiceButtons[type].Hint));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setIcon(QIcon(QStringLiteral(":/images/dicecolor%1.png").arg(type)));
        button->setIconSize(QSize(64, 64));
        button->setFixedSize(72, 72);
        m_DiceButtons->addButton(button, static_cast<int>(type));
        layout->addWidget(button);
    }
    // Button 0 stands checked in case the stored dice type matches no button.
    m_DiceButtons->button(0)->setChecked(true);
    layout->addStretch(1);
    return panel;
}

QWidget *TFormQuintorMenu_EditPlayer::CreateStatisticsPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("sPanel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 4, 8, 8);
    auto *top = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Spielart:"), panel);
    label->setObjectName(QStringLiteral("LabelGameType"));
    m_ComboBoxGameType = new QComboBox(panel);
    m_ComboBoxGameType->setObjectName(QStringLiteral("ComboBoxGameType"));
    label->setBuddy(m_ComboBoxGameType);
    m_ComboBoxGameType->setFixedWidth(169);
    // "Alle" is always item 0; FillStatistics appends the game types it finds.
    m_ComboBoxGameType->addItem(QStringLiteral("Alle"));
    m_SpeedButtonShowReport = new QToolButton(panel);
    m_SpeedButtonShowReport->setObjectName(QStringLiteral("SpeedButtonShowReport"));
    m_SpeedButtonShowReport->setToolTip(QStringLiteral("Spielbericht anzeigen"));
    m_SpeedButtonShowReport->setIcon(QIcon(QStringLiteral(":/images/report.png")));
    m_SpeedButtonShowReport->setFixedSize(30, 25);
    m_SpeedButtonShowReport->setAutoRaise(true);
    // Hidden until a row whose report file exists is selected.
    m_SpeedButtonShowReport->hide();
    auto *figures = new QPushButton(QStringLiteral("&Auswertung..."), panel);
    figures->setObjectName(QStringLiteral("ButtonStatisticsView"));
    figures->setToolTip(QStringLiteral("Kennzahlen und Diagramme der Spiele dieses Spielers"));
    figures->setAutoDefault(false);
    connect(figures, &QPushButton::clicked, this, &TFormQuintorMenu_EditPlayer::ButtonStatisticsViewClick);
    top->addWidget(label);
    top->addWidget(m_ComboBoxGameType);
    top->addWidget(figures);
    top->addStretch(1);
    top->addWidget(m_SpeedButtonShowReport);
    layout->addLayout(top);
    m_ListViewStats = new QTreeWidget(panel);
    m_ListViewStats->setObjectName(QStringLiteral("ListViewStats"));
    m_ListViewStats->setAccessibleName(QStringLiteral("Gespielte Spiele"));
    m_ListViewStats->setRootIsDecorated(false);
    m_ListViewStats->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ListViewStats->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ListViewStats->setHeaderLabels({QStringLiteral("Spielnummer"), QStringLiteral("Datum"), QStringLiteral("Ergebnis"),
                                      QStringLiteral("Spielart")});
    m_ListViewStats->headerItem()->setTextAlignment(2, Qt::AlignCenter);
    m_ListViewStats->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ListViewStats->header()->setStretchLastSection(true);
    m_ListViewStats->header()->setSectionsClickable(true);
    // Header clicks sort through ListViewStatsColumnClick and the shared sort state, not the
    // view's own sorting.
    m_ListViewStats->setSortingEnabled(false);
    m_ListViewStats->setUniformRowHeights(true);
    layout->addWidget(m_ListViewStats, 1);
    // activated fires only on user choice, so FillStatistics clearing and refilling the combo does
    // not call back into itself.
    connect(m_ComboBoxGameType, &QComboBox::activated, this, &TFormQuintorMenu_EditPlayer::ComboBoxGameTypeSelect);
    connect(m_ListViewStats, &QTreeWidget::itemSelectionChanged, this,
            &TFormQuintorMenu_EditPlayer::ListViewStatsSelectItem);
    connect(m_ListViewStats, &QTreeWidget::itemDoubleClicked, this, &TFormQuintorMenu_EditPlayer::ListViewStatsDblClick);
    // The button and a double-click share one handler; both use m_ReportPath from the current
    // selection.
    connect(m_SpeedButtonShowReport, &QToolButton::clicked, this, &TFormQuintorMenu_EditPlayer::ListViewStatsDblClick);
    connect(m_ListViewStats->header(), &QHeaderView::sectionClicked, this,
            &TFormQuintorMenu_EditPlayer::ListViewStatsColumnClick);
    return panel;
}

void TFormQuintorMenu_EditPlayer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first showing fills the controls: the file dialog and message
    // boxes closing must not undo what the user chose meanwhile.
    if (!m_Activated) {
        m_Activated = true;
        FormActivate();
    }
}

void TFormQuintorMenu_EditPlayer::FormActivate()
{
    m_EditPlayerName->setText(m_Edited->Name());
    // Called directly because setText emits no change when the text is already empty, which would
    // leave "&Ok" in the wrong state.
    EditPlayerNameChange();
    (m_Edited->BackgroundType() != 0 ? m_RadioButtonFile : m_RadioButtonColor)->setChecked(true);
    // button() gives null for an id outside 0 to 5, so such a stored dice type leaves button 0
    // checked.
    if (QAbstractButton *dice = m_DiceButtons->button(m_Edited->DiceType()))
        dice->setChecked(true);
    m_EditBackgroundPicture->setText(m_Edited->Background());
    m_ComboBoxComputer->setCurrentIndex(static_cast<int>(StrengthOf(m_Edited->Computer())));
    m_ComboBoxTrainer->setCurrentIndex(TrainerIndex(m_Edited->Trainer()));
    // Set here too: setCurrentIndex(0) on a combo already at 0 emits nothing, so the connected
    // lambda does not run for a human profile.
    m_ComboBoxTrainer->setEnabled(m_ComboBoxComputer->currentIndex() == 0);
    // Created only here; FillStatistics dereferences m_Statistics, so it must not run before the
    // first showing.
    m_Statistics = std::make_unique<TStatistics>(m_DataFolder);
    FillStatistics();
}

void TFormQuintorMenu_EditPlayer::FillStatistics(const QString &filter)
{
    // Without a filter the type list is rebuilt from scratch, down to "Alle" and whatever types
    // the games supply.
    if (filter.isEmpty()) {
        m_ComboBoxGameType->clear();
        m_ComboBoxGameType->addItem(QStringLiteral("Alle"));
        m_ComboBoxGameType->setCurrentIndex(0);
    }
    // Games are looked up by the profile file's name alone, not its full path.
    m_Statistics->LoadForPlayer(QFileInfo(m_ProfileFile).fileName());
    if (m_Statistics->Count() == 0)
        return;
    // Index 0 means "Alle", so the "Alle" text passed by ComboBoxGameTypeSelect is never compared
    // with a type.
    const bool filtering = m_ComboBoxGameType->currentIndex() != 0;
    // Games whose report is not among the listable reports are left out, whatever their type.
    const QSet<QString> reports = ListableReports(m_DataFolder);
    QSet<QString> knownTypes;
    // Seeded from the combo so a type already listed is never added twice. During a filtered fill,
    // types from skipped games cannot reach the combo, so the list kept from the last unfiltered
    // fill stays.
    for (int i = 0; i < m_ComboBoxGameType->count(); ++i)
        knownTypes.insert(m_ComboBoxGameType->itemText(i));
    const QIcon picture(QStringLiteral(":/images/report.png"));
    QList<QTreeWidgetItem *> rows;
    for (const RPlayerStatistics &game : m_Statistics->Items()) {
        const QString type = GameTypeText(game);
        if ((filtering && type != filter) || !reports.contains(game.GameReport))
            continue;
        // The full path is the data folder and report name joined directly, so the folder string
        // must end with a separator.
        rows.append(StatisticsRow(game, type, m_DataFolder + game.GameReport, picture));
        if (!knownTypes.contains(type)) {
            knownTypes.insert(type);
            m_ComboBoxGameType->addItem(type);
        }
    }
    // Repaints are off while the list is cleared and refilled, so it is drawn once.
    m_ListViewStats->setUpdatesEnabled(false);
    m_ListViewStats->clear();
    m_ListViewStats->addTopLevelItems(rows);
    m_ListViewStats->setUpdatesEnabled(true);
}

void TFormQuintorMenu_EditPlayer::ComboBoxGameTypeSelect(int index)
{
    // "Alle" lists everything again and keeps the game type list.
    FillStatistics(index == 0 ? QStringLiteral("Alle") : m_ComboBoxGameType->itemText(index));
}

void TFormQuintorMenu_EditPlayer::ListViewStatsSelectItem()
{
    const QList<QTreeWidgetItem *> selected = m_ListViewStats->selectedItems();
    // Only the first selected row counts; no selection empties the path.
    m_ReportPath = selected.isEmpty() ? QString() : selected.constFirst()->data(0, ReportPathRole).toString();
    // Shown only while the file still exists, checked at selection time.
    m_SpeedButtonShowReport->setVisible(!m_ReportPath.isEmpty() && QFileInfo(m_ReportPath).isFile());
}

void TFormQuintorMenu_EditPlayer::ListViewStatsDblClick()
{
    // Checked again: the file may have gone or been replaced since listing.
    if (m_ReportPath.isEmpty() || !IsListableReport(m_DataFolder, QFileInfo(m_ReportPath).fileName()))
        return;
    // Opens the report in the application the system associates with it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_ReportPath));
}

void TFormQuintorMenu_EditPlayer::ButtonStatisticsViewClick()
{
    // The type chosen here carries over; "Alle" is every game.
    const QString type = m_ComboBoxGameType->currentIndex() > 0 ? m_ComboBoxGameType->currentText() : QString();
    // Passes the name as currently typed, even if not yet saved, and the profile's file name.
    TFormQuintorStatistics view(m_DataFolder, QFileInfo(m_ProfileFile).fileName(), m_EditPlayerName->text(), type, this);
    view.setFont(font());
    // Modal; the dialog's font is set first so it matches this one.
    view.exec();
}

void TFormQuintorMenu_EditPlayer::ListViewStatsColumnClick(int column)
{
    TListSortState &state = StatisticsSortState();
    // The compare mode follows the clicked column; sorting uses the direction stored for it, then
    // that direction is flipped so the next click on the same column sorts the other way.
    state.Mode = StatisticsCompareMode(column);
    SortListItems(m_ListViewStats, column - 1, state);
    const auto flag = static_cast<std::size_t>(column);
    // A column with no stored flag never flips direction.
    if (flag < state.Inverted.size())
        state.Inverted[flag] = !state.Inverted[flag];
}

void TFormQuintorMenu_EditPlayer::EditPlayerNameChange()
{
    // Any non-empty name enables "&Ok", spaces included; the character check happens only on
    // saving.
    m_ButtonOk->setEnabled(!m_EditPlayerName->text().isEmpty());
}

void TFormQuintorMenu_EditPlayer::ButtonBrowseClick()
{
    // The file dialog opens in the folder of the current picture.
    const QString picture = ChoosePicture(this, QFileInfo(m_EditBackgroundPicture->text()).path());
    if (picture.isEmpty())
        return;
    m_EditBackgroundPicture->setText(picture);
    // Choosing a picture also switches the table to picture mode, and focus goes to "&Ok" so Enter
    // confirms.
    m_RadioButtonFile->setChecked(true);
    m_ButtonOk->setFocus(Qt::OtherFocusReason);
}

void TFormQuintorMenu_EditPlayer::ButtonOkClick()
{
    const QString name = m_EditPlayerName->text();
    // A name the profile file cannot store keeps the dialog open, with focus back on the name.
    if (!IsAnsiRepresentable(name)) {
        QMessageBox::warning(this, windowTitle(), RejectedNameMessage(name));
        m_EditPlayerName->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Changes go to a copy, so a failed save leaves both m_Edited and the caller's profile as they
    // were.
    TPlayer edited = *m_Edited;
    edited.SetName(name);
    edited.SetBackgroundType(m_RadioButtonColor->isChecked() ? 0 : 1);
    // checkedId() is -1 when no button is checked; that is saved as dice type 0.
    edited.SetDiceType(std::max(0, m_DiceButtons->checkedId()));
    edited.SetBackground(m_EditBackgroundPicture->text());
    edited.SetComputer(m_ComboBoxComputer->currentIndex());
    // The trainer threshold is saved even when the combo is disabled for a computer player.
    edited.SetTrainer(m_ComboBoxTrainer->currentData().toInt());
    try {
        edited.SaveToFile(m_ProfileFile);
    } catch (const EWriteError &error) {
        QMessageBox::critical(this, windowTitle(), error.Message());
        return;
    }
    // The caller's profile is overwritten only after the file was written.
    m_Profile = edited;
    done(ResultOk);
}
