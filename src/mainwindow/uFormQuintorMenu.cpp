// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/uFormQuintorMenu.h"

#include "dialogs/uFormQuintorMenu_EditPlayer.h"
#include "dialogs/uFormQuintorSplash.h"
#include "gamewindow/uFormQuintorGameMain.h"
#include "mainwindow/uDeferredPage.h"
#include "mainwindow/uExtValuesEditor.h"
#include "play/uRandom.h"
#include "play/uTGameSave.h"
#include "statistics/uFormQuintorStatistics.h"
#include "storage/uAnsiText.h"
#include "storage/uProgramFiles.h"
#include "storage/uTools.h"
#include "storage/uWholeFile.h"
#include "storage/uWriteError.h"
#include "strategy/uTComputerPlayer.h"
#include "uVersion.h"
#include "windowkit/uDesign.h"
#include "windowkit/uFormCaption.h"
#include "windowkit/uLazyIcon.h"
#include "windowkit/uScreenFit.h"
#include "windowkit/uShadowLabel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QTime>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Lead text for every failure that keeps a game from starting. ButtonStartClick passes it to
// StoreRulesReporting and puts it before write errors, and RunGameWindow puts it before the
// message of an EGameStartError. The two line breaks leave an empty line between the lead and the
// cause.
const QString StartFailed = QStringLiteral("Das Spiel konnte nicht gestartet werden.\n\n");
// The column count of the standard template. LoadRuleTemplate presses it when template 0 is
// chosen, and DetectTemplate compares the pressed button with it to tell the standard template
// from the user's.
constexpr int DefaultGameCount = TTavolexSettings::StandardGameCount;
// The throws per round of the standard template. CreateSettingsPage checks this button at start,
// so it must lie between 1 and the six dice buttons made there, or the group has no button of that
// id.
constexpr int DefaultDiceCount = TTavolexSettings::StandardDiceCount;
// Column index in the roster. ListViewPlayersColumnClick sorts it as text, like the name column,
// and every other column as a number.
constexpr int ComputerColumn = 2;  // the strength of a computer player, empty for a person

// The order in which CreateControls adds the tabs, so each value is also that page's tab index in
// m_PageControlMainMenu and its index into PageHelpContexts.
enum Page { PagePlayers, PageSettings, PagePrint, PageAbout };
// One help context per page, in the order of Page. PageControlMainMenuChange looks the entry up by
// tab index and skips any index outside these four.
constexpr std::array<int, 4> PageHelpContexts{20100, 20200, 20400, 20500};

// Paths relative to the program, resolved by SheetPath. The order follows the three entries of
// m_ComboBoxBlock, so the box's current index picks the file.
const std::array<const char *, 3> SheetFiles{"bin/Druckvorlage.jpg", "bin/Druckvorlage1.jpg", "bin/Druckvorlage2.jpg"};

// Holds placeholders in percent signs that InfoWithNames fills before the About page shows the
// text.
const QString InfoText = QStringLiteral(
    "\n%APP_NAME% (%APP_VERSION%) \n%APP_FULLNAME%\n\n"
    "Ein Würfelspiel für einen bis vier Spieler an einem Rechner.\n"
    "Jeder Spieler wirft pro Runde bis zu dreimal fünf Würfel,\n"
    "hält die passenden fest und trägt das Ergebnis in eine\n"
    "seiner Spalten ein: 1er bis 6er, Pasch, Full house,\n"
    "Straßen, Quintor und Chance.\n\n"
    "Spaltenzahl, Würfe pro Runde und alle Punktwerte lassen sich\n"
    "auf der Seite \"Einstellungen\" frei festlegen.\n\n"
    "Viel Glück beim Würfeln!\n\n"
    "Freie Software unter der GNU General Public License, Version 3 oder später.");

// Returns the info text with the program's name, version and full name put in. Each replace
// changes every match, and a placeholder that does not occur leaves the text as it is.
QString InfoWithNames()
{
    // A copy, so that the constant keeps its placeholders for every call.
    QString text = InfoText;
    text.replace(QStringLiteral("%APP_NAME%"), QStringLiteral("Quintor"));
    text.replace(QStringLiteral("%APP_VERSION%"), QLatin1String(QuintorVersion));
    text.replace(QStringLiteral("%APP_SUB_VERSION%"), QStringLiteral(".11.9916"));
    text.replace(QStringLiteral("%APP_FULLNAME%"), QStringLiteral("Frei konfigurierbarer\nTavolex - Clone"));
    return text;
}

// Position in the design list of a rule set's "DesignName": the name read as
// a number, 0 when it is none or names no design.
int DesignPosition(const QString &designName)
{
    // toInt reports through isNumber whether the whole text was a number, so a name that is not a
    // number falls back to design 0.
    bool isNumber = false;
    const int design = designName.toInt(&isNumber);
    // Examples, with four designs: "2" gives 2, "Standard" fails to convert and gives 0, "-1" and
    // "7" fall outside the list and give 0.
    return isNumber && design >= 0 && design < DesignNames().size() ? design : 0;
}

// The whole program shares this order of the roster's columns for its run.
TListSortState &PlayerSortState()
{
    // Built at the first call and kept for the program's run, so the inversion flags that column
    // clicks toggle outlast every reload of the roster. LoadPlayerList sorts with a fresh state
    // instead.
    static TListSortState state;
    return state;
}

// The hidden column 1 holds the profile's file path, which the list lambda in LoadPlayerList fills
// for each row.
QString ProfilePathOf(const QTreeWidgetItem *item)
{
    return item->text(1);
}

// Parts the roster's rows by a line where the design's sheet does not.
class TRosterRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // With a sheet, the design draws the rows unchanged. Without one, each cell is drawn one pixel
    // shorter and the freed bottom pixel row is filled in light grey, which parts the rows.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (ProgramDesignHasSheet()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem above(option);
        // Shrinking the cell's rect keeps its background and selection off the line drawn below
        // it.
        above.rect.setBottom(option.rect.bottom() - 1);
        QStyledItemDelegate::paint(painter, above, index);
        // A filled row of pixels: a drawn line went through the stroker.
        painter->fillRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1, QColor(0xc8, 0xc8, 0xc8));
    }
    // Both this and paint ask ProgramDesignHasSheet, so a row grows by the one pixel exactly when
    // a line takes that pixel from the cell, and the text keeps its full height.
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return ProgramDesignHasSheet() ? size : size + QSize(0, 1);
    }
};

// The window's colour is its own background only: its controls keep the
// application's, from which the style draws their outlines and fills.
void KeepApplicationWindowColour(QWidget *controls)
{
    // The application's palette is read at each call, so the colour follows whatever palette the
    // application has when the control is set up.
    const QPalette application = QApplication::palette();
    QPalette colours = controls->palette();
    // All three groups, so that the controls keep the application's background whether the window
    // is active, inactive or disabled. Every other role of the control's palette stays as it was.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::Window, application.color(group, QPalette::Window));
    // Set on the container, so the children made inside it afterwards take over this palette along
    // with the Window colour.
    controls->setPalette(colours);
}

// Holds a flag set for one scope, also when the scope is left by an exception.
class TFlagScope {
public:
    // Sets the flag to true and, at the end of the scope, to false rather than to its earlier
    // value. FormActivate returns early while its flag is already set, so the scope there never
    // finds it true.
    explicit TFlagScope(bool &flag) : m_Flag(flag) { m_Flag = true; }
    ~TFlagScope() { m_Flag = false; }
    // Not copyable: a copy would clear the same flag a second time when it is destroyed.
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    // A reference, so the flag must outlive the scope that holds it.
    bool &m_Flag;
};

}  // namespace

// Forwards to the free function DataFolder. The leading :: picks the global function over any
// member of the same name.
QString TFormQuintorMenu::DataFolderDefault()
{
    return ::DataFolder();
}

// The order is needed. The roster read begins first, so that it runs while the controls are made.
// FormCreate then sets up combo boxes and groups that CreateControls has just made.
TFormQuintorMenu::TFormQuintorMenu(const QString &dataFolder, QWidget *parent)
    : QMainWindow(parent), m_Data(dataFolder), m_CaptionColumn(&m_Settings)
{
    // The roster of the first show is read while the controls are made.
    m_Data.ListProfilesAhead();
    CreateControls();
    FormCreate();
}

// The controls are children of the window, so Qt deletes them with it.
TFormQuintorMenu::~TFormQuintorMenu() = default;

void TFormQuintorMenu::FormCreate()
{
    Randomize();
    // While m_Updating is set, UpdateStartButton and DetectTemplate return at once, so the combo
    // boxes set below do not re-detect the template or touch the Start button.
    m_Updating = true;
    // Index 0 is the standard template, the same as the first entry of m_ComboBoxSettings set a
    // few lines down.
    m_CurrentTemplateFile = m_Data.TemplateFile(0);
    QString folderProblem;
    // A data folder that cannot be made is reported, but the start goes on; later reads and writes
    // report their own errors.
    if (!EnsureDataFolder(m_Data.Folder(), folderProblem))
        QMessageBox::critical(this, QStringLiteral("Quintor"), folderProblem);
    m_ComboBoxSettings->setCurrentIndex(0);
    m_ComboBoxBlock->setCurrentIndex(0);
    m_Updating = false;
    // The list is filled after m_Updating is cleared. Qt emits activated only for the user's
    // choice, so filling the list does not reach ComboBoxDesignSelect and stores nothing.
    m_ComboBoxDesign->addItems(DesignNames());
    // The application settings are read before the splash check, because that switch is kept in
    // them.
    m_Data.LoadApplication(m_Application);
    if (m_Application.ShowSplash())
        ShowSplash();
    // Theming starts here, and the first activation applies the template's
    // design. Every switch restyles each control; at activation the window is
    // already shown and laid out, which made that switch half of the start.
    // Starting with the design the activation will find leaves it nothing to
    // change, and the first frame already shows it. The activation reads the
    // rules again and reports what is wrong with them.
    try {
        (void)TDataFiles::LoadTemplate(m_CurrentTemplateFile, m_Settings);
    } catch (const EWriteError &) {
    }
    // If LoadTemplate throws, the error is silently dropped here, and the design is taken from
    // m_Settings as it then stands. FormActivate loads the template again and reports the error.
    ApplyProgramDesign(DesignPosition(m_Settings.DesignName()));
}

// Modal: exec returns once the splash is closed, and FormCreate goes on after that. The dialog is
// a window of its own and does not inherit the parent's font by itself, so the font is set on it.
void TFormQuintorMenu::ShowSplash()
{
    TFormQuintorSplash splash(this);
    splash.setFont(font());
    splash.LabelApplicationShortName()->setText(QStringLiteral("Quintor"));
    splash.LabelVersion()->setText(QStringLiteral("Version ") + QLatin1String(QuintorVersion));
    splash.LabelFullname()->setText(QStringLiteral("Frei konfigurierbarer\nTavolex - Clone"));
    splash.exec();
}

// m_LoadedSinceShown is true from a Show until the next Hide, so each show loads once.
// m_ActivationLoaded is cleared by that load, so the first activation after a show skips its
// reload. Trace: Show loads and clears it; Activate sees fresh, skips and sets it; Deactivate sets
// it; a later Activate reloads.
bool TFormQuintorMenu::event(QEvent *event)
{
    // Loaded when shown, before the first frame: a window that never gets
    // the focus (focus-stealing prevention, a compositor that gives none)
    // still shows its players, caption and status texts.
    if (event->type() == QEvent::Show && !m_LoadedSinceShown) {
        FormActivate();
        m_LoadedSinceShown = true;
        // The show has just loaded, so the next activation, when it comes, need not load again.
        m_ActivationLoaded = false;
    }
    // The base class handles the event first; the flags below are updated after it.
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Hide:
        m_LoadedSinceShown = false;
        break;
    case QEvent::WindowDeactivate:
        // Set also when no activation followed the show, so the next activation reloads rather
        // than trusting a load it did not see.
        m_ActivationLoaded = true;
        break;
    case QEvent::WindowActivate: {
        // The activation that follows a show finds what the show just
        // loaded; every later one reloads.
        const bool fresh = !m_ActivationLoaded;
        // Cleared only by the load on Show, so every activation after the first reloads.
        m_ActivationLoaded = true;
        // A window opened over this one may let it be activated underneath;
        // reloading then would pull the working profile from under a dialog.
        const QWidget *modal = QApplication::activeModalWidget();
        // Reloads only when no modal window is open, or when the modal one is this window itself.
        if (!fresh && (!modal || modal == this))
            FormActivate();
        break;
    }
    default:
        break;
    }
    // Set once for the window's life, and PlayGame sets it too, so the question comes only at the
    // first show, and not after a game played in this run.
    if (event->type() == QEvent::Show && !m_SaveOffered) {
        m_SaveOffered = true;
        // After the window is on screen (its roster loaded on this show), so
        // that the question stands over it.
        QTimer::singleShot(0, this, &TFormQuintorMenu::OfferInterruptedGame);
    }
    return handled;
}

// Loads the roster, the rule template, the application settings and the design into the controls,
// and brings the players page to the front. It is called on each show and on each later
// activation, as event decides.
void TFormQuintorMenu::FormActivate()
{
    // A message box of the sequence itself activates the window again when it
    // closes; that activation must not restart the sequence.
    if (m_Activating || m_QuitRequested)
        return;
    // The guard clears m_Activating again when the load ends, also when it ends by an exception,
    // so the next activation can load once more.
    const TFlagScope guard(m_Activating);
    // The loaders below set and clear m_Updating themselves. After LoadRuleTemplate has cleared
    // it, UpdateStartButton further down does its work.
    m_Updating = true;
    LoadPlayerList();
    // Each load brings the players page to the front.
    m_PageControlMainMenu->setCurrentIndex(PagePlayers);
    // LoadRuleTemplate may find the template tampered with and emit QuitRequested. m_QuitRequested
    // then stops every later activation from loading.
    LoadRuleTemplate();
    // Read again at each activation, since RunGameWindow and other programs may have changed the
    // application settings.
    m_Data.LoadApplication(m_Application);
    RefreshInfoPage();
    RefreshStatusBar();
    // The combo box is set from the template's design before ApplyDesign reads its current text.
    m_ComboBoxDesign->setCurrentIndex(DesignPosition(m_Settings.DesignName()));
    ApplyDesign();
    UpdateStartButton();
    UpdateExtraQuintorRow();
    m_Updating = false;
}

// ---- controls

void TFormQuintorMenu::CreateControls()
{
    setObjectName(QStringLiteral("FormQuintorMenu"));
    // The window is sized and centred before anything is laid out in it.
    FitToScreen(this, QSize(726, 619), QSize(628, 613));
    CentreOnScreen(this);
    QFont windowFont(QStringLiteral("Comic Sans MS"));
    windowFont.setPixelSize(11);
    // The child controls inherit this 11 px font. Dialogs, which are windows of their own, are
    // given it with setFont(font()).
    setFont(windowFont);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, MainWindowColor);
    // The window's own background colour. KeepApplicationWindowColour gives the controls back the
    // application's colour.
    setPalette(colours);
    // X11 is sent every size when the window is made: none larger than a
    // window manager draws (a 256 px picture took more decoding than all of
    // these).
    setWindowIcon(LazyFileIcon({16, 32, 48, 64, 128}, QStringLiteral(":/images/icon%1.png")));
    // The players page's help context, matching the page the window opens on.
    SetFormHelpContext(this, PageHelpContexts[PagePlayers]);

    auto *central = new QWidget(this);
    // Set before the controls are made, which then take the colours over as
    // they are made: set on a finished window, or on pages made apart and
    // put in later, the colours went from control to control once more.
    KeepApplicationWindowColour(central);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The head sits above the tabs, with no margin or spacing between them.
    layout->addWidget(CreateHead(central));

    m_PageControlMainMenu = new QTabWidget(central);
    m_PageControlMainMenu->setObjectName(QStringLiteral("PageControlMainMenu"));
    // The tab widget is the parent of every page, deferred or not.
    QWidget *const tabs = m_PageControlMainMenu;
    m_PageControlMainMenu->addTab(CreatePlayersPage(tabs), QStringLiteral("Spieler"));
    // The window opens on the players; the other pages are laid out when first shown.
    m_PageControlMainMenu->addTab(new TDeferredPage(CreateSettingsPage(tabs), tabs), QStringLiteral("Einstellungen"));
    m_PageControlMainMenu->addTab(new TDeferredPage(CreatePrintPage(tabs), tabs), QStringLiteral("Druckvorlagen"));
    m_PageControlMainMenu->addTab(new TDeferredPage(CreateAboutPage(tabs), tabs), QStringLiteral("Info"));
    // Connected after the tabs are added, so the currentChanged that the first addTab emits does
    // not reach the handler.
    connect(m_PageControlMainMenu, &QTabWidget::currentChanged, this, &TFormQuintorMenu::PageControlMainMenuChange);
    auto *pages = new QHBoxLayout;
    pages->setContentsMargins(8, 15, 8, 8);
    pages->addWidget(m_PageControlMainMenu);
    // A stretch factor of 1, so the pages take the height left over from the head and the buttons.
    layout->addLayout(pages, 1);
    layout->addWidget(CreateBottomButtons(central));
    setCentralWidget(central);
    // The status bar is made before the caption is set and before the first activation fills its
    // panels.
    CreateStatusBar();
    // The head shows its text from the first frame on; the activation, which
    // sets the caption, then finds nothing to redraw. The window keeps its
    // title until then: scripts and window rules wait for it to appear.
    SetHeadCaption(this, QStringLiteral("Hauptmenü"));
}

QWidget *TFormQuintorMenu::CreateHead(QWidget *parent)
{
    auto *head = new QFrame(parent);
    head->setObjectName(QStringLiteral("PanelHead"));
    // A fixed height, so the 27 px head text cannot change the layout of the pages below it.
    head->setFixedHeight(49);
    head->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(head);
    layout->setContentsMargins(8, 0, 12, 0);
    // The stretch pushes the label to the right edge, where it is also aligned right.
    layout->addStretch(1);
    m_LabelHead = new TShadowLabel(QPoint(3, 3), 0, QColor(0, 0, 0, 90), head);
    m_LabelHead->setObjectName(QStringLiteral("LabelHead"));
    // A minimum width, so short captions still take the same room in the head.
    m_LabelHead->setMinimumWidth(183);
    m_LabelHead->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont headFont(QStringLiteral("Comic Sans MS"));
    headFont.setPixelSize(27);
    headFont.setItalic(true);
    m_LabelHead->setFont(headFont);
    layout->addWidget(m_LabelHead);
    return head;
}

// Builds the roster page: a column of tool buttons at the left, then the player list, which takes
// the rest of the width.
QWidget *TFormQuintorMenu::CreatePlayersPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("TabSheetGame"));
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *buttons = new QVBoxLayout;
    // `picture` at 16 px, and at 32 px for screens of double density.
    const auto makeButton = [page, buttons](const char *name, const QString &caption, const QString &hint,
                                            const char *picture) {
        auto *button = new QToolButton(page);
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setToolTip(hint);
        button->setIcon(LazyFileIcon({16, 32}, QStringLiteral(":/images/") + QLatin1String(picture) + QStringLiteral("%1.png")));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFixedSize(72, 41);
        buttons->addWidget(button);
        return button;
    };
    m_SpeedButtonNewPlayer = makeButton("SpeedButtonNewPlayer", QStringLiteral("&Neu"), QStringLiteral("Neuer Spieler"),
                                        "new");
    m_SpeedButtonEditPlayer = makeButton("SpeedButtonEditPlayer", QStringLiteral("B&earbeiten"),
                                         QStringLiteral("Spielerdaten bearbeiten"), "edit");
    m_SpeedButtonDeletePlayer = makeButton("SpeedButtonDeletePlayer", QStringLiteral("L&öschen"),
                                           QStringLiteral("Spieler löschen"), "delete");
    // Edit and delete stay off until a row is selected; ListViewPlayersSelectItem switches them on
    // and off.
    m_SpeedButtonEditPlayer->setEnabled(false);
    m_SpeedButtonDeletePlayer->setEnabled(false);
    QToolButton *statistics = makeButton("SpeedButtonStatistics", QStringLiteral("S&tatistik"),
                                         QStringLiteral("Statistik aller Spieler"), "statistics");
    connect(statistics, &QToolButton::clicked, this, &TFormQuintorMenu::SpeedButtonStatisticsClick);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_SpeedButtonNewPlayer, &QToolButton::clicked, this, &TFormQuintorMenu::SpeedButtonNewPlayerClick);
    connect(m_SpeedButtonEditPlayer, &QToolButton::clicked, this, &TFormQuintorMenu::SpeedButtonEditPlayerClick);
    connect(m_SpeedButtonDeletePlayer, &QToolButton::clicked, this, &TFormQuintorMenu::SpeedButtonDeletePlayerClick);
    // Mouse tracking makes MouseMove arrive without a pressed button, so eventFilter can switch
    // the help context as the pointer passes over these two buttons.
    m_SpeedButtonNewPlayer->setMouseTracking(true);
    m_SpeedButtonDeletePlayer->setMouseTracking(true);
    m_SpeedButtonNewPlayer->installEventFilter(this);
    m_SpeedButtonDeletePlayer->installEventFilter(this);

    m_ListViewPlayers = new QTreeWidget(page);
    m_ListViewPlayers->setObjectName(QStringLiteral("ListViewPlayers"));
    m_ListViewPlayers->setAccessibleName(QStringLiteral("Spieler"));
    // The delegate is parented to the view and deleted with it.
    m_ListViewPlayers->setItemDelegate(new TRosterRowDelegate(m_ListViewPlayers));
    // The column titles keep the program's smaller font; only the rows use the larger one.
    m_ListViewPlayers->header()->setFont(QApplication::font(m_ListViewPlayers->header()));
    m_ListViewPlayers->setColumnCount(3);
    m_ListViewPlayers->setHeaderLabels(
        {QStringLiteral("Wer spielt mit ?"), QStringLiteral("Filename"), QStringLiteral("Computerspieler")});
    // The path column stays in the model for ProfilePathOf but is never shown.
    m_ListViewPlayers->setColumnHidden(1, true);
    m_ListViewPlayers->setRootIsDecorated(false);
    // One line of one font in every row: the view measures one row, not all.
    m_ListViewPlayers->setUniformRowHeights(true);
    m_ListViewPlayers->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ListViewPlayers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ListViewPlayers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not sort itself; SortListItems orders the rows, and header clicks go to
    // ListViewPlayersColumnClick.
    m_ListViewPlayers->setSortingEnabled(false);
    m_ListViewPlayers->header()->setSectionsClickable(true);
    // Names stretch and the computer column fits its contents. With the last-section stretch off,
    // only the name column takes the spare width.
    m_ListViewPlayers->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_ListViewPlayers->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_ListViewPlayers->header()->setStretchLastSection(false);
    QFont listFont(QStringLiteral("Comic Sans MS"));
    listFont.setPixelSize(13);
    m_ListViewPlayers->setFont(listFont);
    // itemChanged also fires while LoadPlayerList fills the rows, and ListViewPlayersChange
    // ignores those calls through m_Updating. The lambda drops the column argument the handler
    // does not take.
    connect(m_ListViewPlayers, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *item) { ListViewPlayersChange(item); });
    connect(m_ListViewPlayers, &QTreeWidget::itemSelectionChanged, this, &TFormQuintorMenu::ListViewPlayersSelectItem);
    // A double click first selects the row, so m_Profile already holds that row's profile when the
    // edit handler runs.
    connect(m_ListViewPlayers, &QTreeWidget::itemDoubleClicked, this, &TFormQuintorMenu::SpeedButtonEditPlayerClick);
    connect(m_ListViewPlayers->header(), &QHeaderView::sectionClicked, this,
            &TFormQuintorMenu::ListViewPlayersColumnClick);
    layout->addWidget(m_ListViewPlayers, 1);
    return page;
}

// The row must have a box layout and a label, as the labelled lambda of CreateSettingsPage makes.
// The label's text, without its colon, names the buttons. Example: "Anzahl Spalten:" with count 4
// gives "Anzahl Spalten 1" to "Anzahl Spalten 4".
QToolButton *TFormQuintorMenu::CreateCountButtons(QButtonGroup *group, const QString &prefix, int count, QWidget *row)
{
    auto *layout = static_cast<QBoxLayout *>(row->layout());
    const QLabel *label = row->findChild<QLabel *>();
    const QString caption = label ? label->text().remove(QLatin1Char(':')) : prefix;
    QToolButton *first = nullptr;
    for (int number = 1; number <= count; ++number) {
        auto *button = new QToolButton(row);
        button->setObjectName(prefix + QString::number(number));
        // The buttons show a picture of their number; the row's label says of what.
        button->setAccessibleName(QStringLiteral("%1 %2").arg(caption).arg(number));
        button->setCheckable(true);
        button->setFixedSize(23, 22);
        button->setIcon(LazyFileIcon(QStringLiteral(":/images/count%1.png").arg(number)));
        button->setIconSize(QSize(13, 13));
        // Without a picture, the button shows its number as text.
        if (button->icon().isNull())
            button->setText(QString::number(number));
        // The id is the button's number, so checkedId gives the chosen count directly.
        group->addButton(button, number);
        layout->addWidget(button);
        if (!first)
            first = button;
    }
    layout->addStretch(1);
    // Returns the button for 1, or nullptr when count is below 1.
    return first;
}

QWidget *TFormQuintorMenu::CreateSettingsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("TabSheetSettings"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(8, 8, 8, 8);
    auto *box = new QGroupBox(page);
    box->setObjectName(QStringLiteral("GroupBoxSettings"));
    pageLayout->addWidget(box);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->setSpacing(3);

    // Makes one row holding a fixed-width label and adds it to the group box. The caller adds its
    // control to the returned row.
    const auto labelled = [box, layout](const char *name, const QString &text, int width) {
        auto *row = new QWidget(box);
        row->setObjectName(QStringLiteral("SettingsRow"));
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(1);
        auto *label = new QLabel(text, row);
        label->setObjectName(QLatin1String(name));
        label->setFixedWidth(width);
        rowLayout->addWidget(label);
        layout->addWidget(row);
        return row;
    };

    QWidget *templateRow = labelled("LabelSettings", QStringLiteral("Vorlage:"), 48);
    m_ComboBoxSettings = new QComboBox(templateRow);
    m_ComboBoxSettings->setObjectName(QStringLiteral("ComboBoxSettings"));
    m_ComboBoxSettings->addItems({QStringLiteral("Standard-Einstellungen"), QStringLiteral("Benutzerdefinierte Einstellungen")});
    templateRow->layout()->addWidget(m_ComboBoxSettings);
    templateRow->findChild<QLabel *>()->setBuddy(m_ComboBoxSettings);
    // activated fires only on the user's choice. DetectTemplate's setCurrentIndex therefore does
    // not reload a template over the values just entered.
    connect(m_ComboBoxSettings, &QComboBox::activated, this, &TFormQuintorMenu::ComboBoxSettingsSelect);

    const auto checkBox = [box, layout](const char *name, const QString &caption, const QString &hint) {
        auto *check = new QCheckBox(caption, box);
        check->setObjectName(QLatin1String(name));
        check->setToolTip(hint);
        layout->addWidget(check);
        return check;
    };
    m_CheckBoxMultiQuintor = checkBox("CheckBoxMultiQuintor", QStringLiteral("Weitere Quintors möglich. Bitte Wert unten eingeben"),
                                      QStringLiteral("Wenn aktiviert,\nwird für jeden weiteren Tavolex der\neingestellte Wert eingetragen."));
    m_CheckBoxCheckDices = checkBox("CheckBoxCheckDices", QStringLiteral("Zugwerte anzeigen"),
                                    QStringLiteral("Wenn aktiviert,\nwerden Zugwertungen angezeigt."));
    m_CheckBoxDoRedo = checkBox("CheckBoxDoRedo", QStringLiteral("Zugrücknahme zulassen"),
                                QStringLiteral("Wenn aktiviert, \nwird ein Eintrag erst nach Bestätigung\neingetragen."));
    m_CheckBoxShowSplash = checkBox("CheckBoxShowSplash", QStringLiteral("Startbildschirm anzeigen"),
                                    QStringLiteral("Startbildschirm beim Programmstart anzeigen"));
    // toggled also fires when LoadRuleTemplate sets the box. The handler only shows or hides a
    // row, so a repeated call changes nothing more.
    connect(m_CheckBoxMultiQuintor, &QCheckBox::toggled, this, &TFormQuintorMenu::CheckBoxMultiQuintorClick);

    QWidget *designRow = labelled("LabelDesign", QStringLiteral("Design:"), 48);
    m_ComboBoxDesign = new QComboBox(designRow);
    m_ComboBoxDesign->setObjectName(QStringLiteral("ComboBoxDesign"));
    m_ComboBoxDesign->setFixedWidth(201);
    designRow->layout()->addWidget(m_ComboBoxDesign);
    designRow->findChild<QLabel *>()->setBuddy(m_ComboBoxDesign);
    // The stretch keeps the fixed-width design box at the left of its row.
    static_cast<QBoxLayout *>(designRow->layout())->addStretch(1);
    connect(m_ComboBoxDesign, &QComboBox::activated, this, &TFormQuintorMenu::ComboBoxDesignSelect);

    // Both groups are exclusive by default, so one button each is checked. LoadRuleTemplate
    // presses the template's counts.
    m_GameCount = new QButtonGroup(this);
    m_DiceCount = new QButtonGroup(this);
    CreateCountButtons(m_GameCount, QStringLiteral("GameCount"), 4,
                       labelled("LabelGameCount", QStringLiteral("Anzahl Spalten:"), 112))
        ->setChecked(true);
    CreateCountButtons(m_DiceCount, QStringLiteral("DiceCount"), 6,
                       labelled("LabelDiceRollCount", QStringLiteral("Würfe pro Runde:"), 112));
    m_DiceCount->button(DefaultDiceCount)->setChecked(true);
    // idClicked comes only from clicks. Both groups call GameCount1Click, which decides again
    // whether the standard template still applies.
    connect(m_GameCount, &QButtonGroup::idClicked, this, &TFormQuintorMenu::GameCount1Click);
    connect(m_DiceCount, &QButtonGroup::idClicked, this, &TFormQuintorMenu::GameCount1Click);

    m_ScrollBoxExtValues = new QScrollArea(box);
    m_ScrollBoxExtValues->setObjectName(QStringLiteral("ScrollBoxExtValues"));
    m_ScrollBoxExtValues->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // On a small screen the rule values scroll rather than leave the window.
    m_ScrollBoxExtValues->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_ScrollBoxExtValues->setWidgetResizable(true);
    m_ScrollBoxExtValues->setFrameShape(QFrame::NoFrame);
    // Made without a parent; setWidget gives it to the scroll area.
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("ScrollBoxExtValuesRows"));
    m_ScrollBoxExtValues->setWidget(rows);
    layout->addSpacing(4);
    layout->addWidget(m_ScrollBoxExtValues, 1);
    m_ExtValues = new TExtValuesEditor(rows, m_CaptionColumn, this);
    // Each changed rule value decides again which template applies, and checks whether Start may
    // be pressed.
    connect(m_ExtValues, &TExtValuesEditor::ValueChanged, this, [this] {
        DetectTemplate();
        UpdateStartButton();
    });
    return page;
}

QWidget *TFormQuintorMenu::CreatePrintPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("TabSheetPrint"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 10, 8, 8);
    auto *row = new QHBoxLayout;
    m_ComboBoxBlock = new QComboBox(page);
    m_ComboBoxBlock->setObjectName(QStringLiteral("ComboBoxBlock"));
    // The three entries follow SheetFiles in order.
    m_ComboBoxBlock->setAccessibleDescription(QStringLiteral("Druckvorlage: welcher leere Block gedruckt wird"));
    m_ComboBoxBlock->addItems({QStringLiteral("Standard - Quintor"), QStringLiteral("Hammer - Quintor"),
                               QStringLiteral("Super - Hammer - Quintor")});
    row->addWidget(m_ComboBoxBlock, 1);
    auto *button = new QPushButton(page);
    button->setObjectName(QStringLiteral("BitBtnCreateSheet"));
    button->setAccessibleName(QStringLiteral("Block drucken"));
    button->setAccessibleDescription(QStringLiteral("Einen leeren Quintorblock ausdrucken"));
    button->setFixedSize(48, 25);
    button->setIcon(LazyFileIcon(QStringLiteral(":/images/sheet.png")));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(QStringLiteral("Sie haben hier die Möglichkeit,\neinen leeren Quintorblock auszudrucken."));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &TFormQuintorMenu::BitBtnCreateSheetClick);
    row->addWidget(button);
    layout->addLayout(row);
    // A look at the chosen sheet, so that the choice is not made blind.
    m_ImageSheetPreview = new QLabel(page);
    m_ImageSheetPreview->setObjectName(QStringLiteral("ImageSheetPreview"));
    m_ImageSheetPreview->setAlignment(Qt::AlignCenter);
    // Ignored sizes, so the pixmap cannot widen or heighten the layout. The label takes what the
    // layout gives, and ShowSheetPreview scales the picture to that.
    m_ImageSheetPreview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Through eventFilter, the preview is drawn again at each resize and show of the label.
    m_ImageSheetPreview->installEventFilter(this);
    layout->addWidget(m_ImageSheetPreview, 1);
    // The index is dropped because ShowSheetPreview reads the combo box itself.
    connect(m_ComboBoxBlock, &QComboBox::currentIndexChanged, this, [this](int index) {
        (void)index;
        ShowSheetPreview();
    });
    return page;
}

QWidget *TFormQuintorMenu::CreateAboutPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("TabSheetAbout"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    m_MemoInfo = new QTextEdit(page);
    m_MemoInfo->setObjectName(QStringLiteral("MemoInfo"));
    m_MemoInfo->setAccessibleName(QStringLiteral("Info"));
    m_MemoInfo->setReadOnly(true);
    // No focus, so Tab passes over the text, which is read-only.
    m_MemoInfo->setFocusPolicy(Qt::NoFocus);
    QFont memoFont(QStringLiteral("Comic Sans MS"));
    memoFont.setPixelSize(16);
    m_MemoInfo->setFont(memoFont);
    // Filled and centred here, in one layout: each later change of the text
    // laid the hidden page's text out again.
    QTextOption centred = m_MemoInfo->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    m_MemoInfo->document()->setDefaultTextOption(centred);
    m_MemoInfo->setPlainText(InfoWithNames());
    layout->addWidget(m_MemoInfo);
    return page;
}

QWidget *TFormQuintorMenu::CreateBottomButtons(QWidget *parent)
{
    auto *bottom = new QWidget(parent);
    auto *layout = new QHBoxLayout(bottom);
    layout->setContentsMargins(15, 4, 15, 8);
    m_ButtonCancel = new QPushButton(QStringLiteral("B&eenden"), bottom);
    m_ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Start, not Cancel, is the window's default button.
    m_ButtonCancel->setAutoDefault(false);
    m_ButtonStart = new QPushButton(QStringLiteral("&Start"), bottom);
    m_ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
    m_ButtonStart->setDefault(true);
    for (QPushButton *button : {m_ButtonCancel, m_ButtonStart})
        button->setMinimumSize(90, 27);
    layout->addWidget(m_ButtonCancel);
    layout->addStretch(1);
    layout->addWidget(m_ButtonStart);
    connect(m_ButtonCancel, &QPushButton::clicked, this, &TFormQuintorMenu::ButtonCancelClick);
    connect(m_ButtonStart, &QPushButton::clicked, this, &TFormQuintorMenu::ButtonStartClick);
    return bottom;
}

void TFormQuintorMenu::CreateStatusBar()
{
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBarMain"));
    KeepApplicationWindowColour(bar);
    bar->setSizeGripEnabled(true);
    // Minimum widths of the four panels, in order.
    constexpr std::array<int, 4> widths{80, 120, 120, 200};
    for (std::size_t i = 0; i < m_StatusPanels.size(); ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusBarMainPanel%1").arg(i + 1));
        panel->setMinimumWidth(widths[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        m_StatusPanels[i] = panel;
        // Only the first three panels go in here without a stretch. The last one goes in after the
        // loop with a stretch of 1 and right-aligned text, so it takes the rest of the bar.
        if (i + 1 < m_StatusPanels.size())
            bar->addWidget(panel);
    }
    m_StatusPanels[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(m_StatusPanels[3], 1);
    setStatusBar(bar);
}

// ---- window-wide handlers

void TFormQuintorMenu::ButtonStartClick()
{
    if (!AllValuesValid() || !DiscardInterruptedGame() || !StoreRulesReporting(StartFailed))
        return;
    try {
        m_Data.SaveApplication(m_Application);
    } catch (const EWriteError &error) {
        ShowWriteError(StartFailed + error.Message());
        return;
    }
    RefreshStatusBar();
    // No snapshot and no players: a new game on the stored rules.
    PlayGame(nullptr, {});
}

// The window is hidden while the game window runs modally. On ResultPlayAgain, ButtonStartClick
// may call PlayGame again before this call shows the window; the inner call shows it at its own
// end. Any failure is shown after show, so its box stands over the window.
void TFormQuintorMenu::PlayGame(const TGameSnapshot *continued, const QList<TPlayer> &players)
{
    // A game kept for later by this program is not offered back when the window shows again.
    m_SaveOffered = true;
    hide();
    QString failure;
    const int result = RunGameWindow(failure, continued, players);
    m_PageControlMainMenu->setCurrentIndex(PagePlayers);
    if (failure.isEmpty()) {
        if (result == TFormQuintorGameMain::ResultQuit) {
            m_QuitRequested = true;
            emit QuitRequested();
        } else if (result == TFormQuintorGameMain::ResultPlayAgain) {
            ButtonStartClick();
        }
    }
    // RunGameWindow has read the application settings again, so the splash switch is brought up to
    // date.
    RefreshInfoPage();
    // Showing a window that is about to close would only flash it.
    if (!m_QuitRequested)
        show();
    if (!failure.isEmpty())
        ShowWriteError(failure);
}

// Every exception of the game window becomes a failure text, and the unique_ptr deletes the window
// before the catch runs. The result stays 0 when the window throws. Otherwise it is exec's return
// value, which PlayGame compares with ResultQuit and ResultPlayAgain.
int TFormQuintorMenu::RunGameWindow(QString &failure, const TGameSnapshot *continued, const QList<TPlayer> &players)
{
    int result = 0;
    try {
        const QString program = QCoreApplication::applicationDirPath();
        const std::unique_ptr<TFormQuintorGameMain> game =
            continued ? std::make_unique<TFormQuintorGameMain>(this, m_Data.Folder(), program, *continued, players)
                      : std::make_unique<TFormQuintorGameMain>(this, m_Data.Folder(), program);
        // Two-digit hours whatever the locale writes: the report and the
        // duration read "HH:MM". A continued game keeps its own.
        if (!continued)
            game->SetStartTime(QTime::currentTime().toString(QStringLiteral("HH:mm")));
        result = game->exec();
    } catch (const EGameStartError &error) {
        failure = StartFailed + error.Message();
    } catch (const EWriteError &error) {
        failure = error.Message();
    } catch (const std::exception &error) {
        failure = QStringLiteral("Das Spiel wurde wegen eines Fehlers beendet:\n%1").arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        failure = QStringLiteral("Das Spiel wurde wegen eines unbekannten Fehlers beendet.");
    }
    // The game window has raised the game number.
    m_Data.LoadApplication(m_Application);
    return result;
}

// Runs once, from the first show. A missing save, a quit already asked for, or a game open
// elsewhere ends it at once. A tampered save is removed; one that cannot be read, or whose players
// cannot be found, is only offered for discarding. A finished game is recorded, and an open one is
// offered to be continued.
void TFormQuintorMenu::OfferInterruptedGame()
{
    const TGameSave save(m_Data.Folder());
    // A game open in another program is that program's to save.
    if (m_QuitRequested || !save.Exists() || save.InUseElsewhere())
        return;
    TGameSnapshot game;
    switch (save.Load(game)) {
    case TGameSave::TLoad::Missing:
        return;
    case TGameSave::TLoad::Tampered:
        save.Remove();
        QMessageBox::warning(this, QStringLiteral("Quintor"),
                             QStringLiteral("Das unterbrochene Spiel wurde von Hand verändert. "
                                            "Es kann nicht fortgesetzt werden und wurde gelöscht."));
        return;
    case TGameSave::TLoad::Unreadable:
        OfferDiscardOnly(QStringLiteral("Die Regeln oder Spielblätter des unterbrochenen Spiels lassen sich "
                                        "nicht mehr lesen."));
        return;
    case TGameSave::TLoad::Loaded:
        break;
    }
    QString problem;
    const QList<TPlayer> players = TGameSave::Players(m_Data.Folder(), game, problem);
    if (!problem.isEmpty()) {
        OfferDiscardOnly(problem);
        return;
    }
    // Recorded without asking the user anything.
    if (game.Turn.GameOver) {
        // Ended at the ceremony before it was recorded: recorded now, silently.
        RecordFinishedGame(game, players);
        return;
    }
    // Buttons of its own instead of standard ones, so that a third choice, discarding, can stand
    // beside yes and no.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quintor"), TGameSave::Question(game), QMessageBox::NoButton, this);
    QPushButton *yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    QPushButton *discard = box.addButton(QStringLiteral("Spiel &verwerfen"), QMessageBox::DestructiveRole);
    box.setDefaultButton(yes);
    box.exec();
    // Only the discard button removes the save. No, or closing the box, leaves it for a later
    // offer.
    if (box.clickedButton() == discard) {
        save.Remove();
        return;
    }
    if (box.clickedButton() == yes)
        PlayGame(&game, players);
}

// A game window is built without being run, only to record the finished game. It is destroyed at
// the end of the try block. The application settings are read again afterwards, since recording
// may change them.
void TFormQuintorMenu::RecordFinishedGame(const TGameSnapshot &game, const QList<TPlayer> &players)
{
    QString failure;
    try {
        TFormQuintorGameMain window(this, m_Data.Folder(), QCoreApplication::applicationDirPath(), game, players);
        (void)window.RecordWithoutWindow();
    } catch (const EGameStartError &error) {
        failure = error.Message();
    } catch (const EWriteError &error) {
        failure = error.Message();
    }
    m_Data.LoadApplication(m_Application);
    RefreshInfoPage();
    RefreshStatusBar();
    if (!failure.isEmpty())
        ShowWriteError(failure);
}

// Discard is the default. Behalten keeps the save file, so it is offered again the next time the
// window offers interrupted games.
void TFormQuintorMenu::OfferDiscardOnly(const QString &problem)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quintor"),
                    problem + QStringLiteral("\n\nDas Spiel kann nur noch verworfen werden."), QMessageBox::NoButton,
                    this);
    QPushButton *discard = box.addButton(QStringLiteral("Spiel &verwerfen"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("&Behalten"), QMessageBox::RejectRole);
    box.setDefaultButton(discard);
    box.exec();
    if (box.clickedButton() == discard)
        TGameSave(m_Data.Folder()).Remove();
}

// True when no save stands in the way: none exists, or another program has it open. Otherwise the
// user is asked, with No as the default, and the save is removed only on Yes.
bool TFormQuintorMenu::DiscardInterruptedGame()
{
    const TGameSave save(m_Data.Folder());
    if (!save.Exists() || save.InUseElsewhere())
        return true;
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Quintor"),
        QStringLiteral("Es gibt ein unterbrochenes Spiel. Ein neues Spiel verwirft es für immer.\n\n"
                       "Neues Spiel beginnen und das unterbrochene verwerfen?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    save.Remove();
    return true;
}

void TFormQuintorMenu::ButtonCancelClick()
{
    // The rules are stored before quitting. If they cannot be, the window stays open.
    if (!StoreRulesReporting())
        return;  // the user keeps the page and may try again or close by the title bar
    m_QuitRequested = true;
    emit QuitRequested();
}

void TFormQuintorMenu::PageControlMainMenuChange(int index)
{
    // Any index outside the four pages leaves the help context as it was.
    if (index >= 0 && index < static_cast<int>(PageHelpContexts.size()))
        SetFormHelpContext(this, PageHelpContexts[static_cast<std::size_t>(index)]);
}

bool TFormQuintorMenu::eventFilter(QObject *watched, QEvent *event)
{
    // The preview label's own events: it is drawn again when it gets a new size or is shown.
    if (watched == m_ImageSheetPreview && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        ShowSheetPreview();
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (watched == m_SpeedButtonNewPlayer)
            SetFormHelpContext(this, 30100);
        else if (watched == m_SpeedButtonDeletePlayer)
            SetFormHelpContext(this, 30200);
    }
    // The event always goes on to the base class, so the filter never swallows it.
    return QMainWindow::eventFilter(watched, event);
}

void TFormQuintorMenu::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, so that modifier is masked out. Shift+Enter, for
    // example, goes to the base class unchanged.
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
    QWidget *focus = QApplication::focusWidget();
    // Enter in a rule value's line edit is accepted and does nothing, so that typing a value never
    // starts a game.
    if (qobject_cast<QLineEdit *>(focus) && m_ScrollBoxExtValues->isAncestorOf(focus))
        return;
    // A focused push button of this window is clicked; otherwise Start is. click does nothing on a
    // disabled button, so a greyed-out Start ignores Enter.
    auto *button = qobject_cast<QPushButton *>(focus);
    (button && isAncestorOf(button) ? button : m_ButtonStart)->click();
}

void TFormQuintorMenu::RefreshStatusBar()
{
    m_StatusPanels[0]->setText(QStringLiteral("Quintor"));
    m_StatusPanels[1]->setText(QStringLiteral("Version: ") + QLatin1String(QuintorVersion));
    // Emptied here. UpdateStartButton puts the reason for a disabled Start in this panel.
    m_StatusPanels[2]->clear();
    // The trailing spaces keep the text away from the bar's right edge.
    m_StatusPanels[3]->setText(HelpAvailable() ? QStringLiteral("F1 Hilfe      ")
                                               : QStringLiteral("(F1=Hilfe) steht in dieser Version nicht zur Verfügung      "));
}

void TFormQuintorMenu::RefreshInfoPage()
{
    m_CheckBoxShowSplash->setChecked(m_Application.ShowSplash());
}

QString TFormQuintorMenu::SheetPath(int index)
{
    // An empty path for any index outside the list, such as -1 from an empty combo box.
    if (index < 0 || index >= static_cast<int>(SheetFiles.size()))
        return {};
    return ProgramPath(QLatin1String(SheetFiles[static_cast<std::size_t>(index)]));
}

void TFormQuintorMenu::ShowSheetPreview()
{
    // A sheet is a print-size picture: decoded when its page is seen, not at start.
    if (!m_ImageSheetPreview->isVisible())
        return;
    const int index = m_ComboBoxBlock->currentIndex();
    // The decoded picture is kept with its index, so resizing only rescales it. A path that is not
    // a file leaves a null pixmap, which is kept as well until the choice changes.
    if (index != m_SheetPictureIndex) {
        const QString path = SheetPath(index);
        m_SheetPicture = IsRegularFile(path) ? QPixmap(path) : QPixmap();
        m_SheetPictureIndex = index;
    }
    // 16 px less each way than the label. Example: a 400 by 300 label gives 384 by 284, and the
    // sheet is scaled to fit inside, keeping its aspect ratio. A label of 16 px or less clears the
    // picture.
    const QSize room = m_ImageSheetPreview->size() - QSize(16, 16);
    m_ImageSheetPreview->setPixmap(m_SheetPicture.isNull() || room.isEmpty()
                                       ? QPixmap()
                                       : m_SheetPicture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFormQuintorMenu::BitBtnCreateSheetClick()
{
    const QString path = SheetPath(m_ComboBoxBlock->currentIndex());
    // The file is opened with the desktop's program for it, from which it can be printed.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TFormQuintorMenu::ShowWriteError(const QString &message)
{
    QMessageBox::critical(this, windowTitle(), message);
}

// ---- player roster

void TFormQuintorMenu::LoadPlayerList()
{
    m_Updating = true;
    // Drawing stays off while the rows are rebuilt, and comes back after the sort.
    m_ListViewPlayers->setUpdatesEnabled(false);
    m_ListViewPlayers->clear();
    const auto list = [this](const QString &path) {
        auto *item = new QTreeWidgetItem;
        // Not editable: the name changes only through the edit dialog.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setText(0, m_Profile.Name());
        item->setText(1, path);
        // Empty for a person, so that people's rows read as before.
        item->setText(2, StrengthName(StrengthOf(m_Profile.Computer())));
        // A screen reader says what the eye reads from the empty cell.
        if (item->text(2).isEmpty())
            item->setData(2, Qt::AccessibleTextRole, QStringLiteral("Mensch"));
        item->setCheckState(0, m_Profile.Plays() ? Qt::Checked : Qt::Unchecked);
        m_ListViewPlayers->addTopLevelItem(item);
    };
    const auto reject = [this](const QString &name) {
        QMessageBox box(QMessageBox::Question, windowTitle(),
                        QStringLiteral("Die Spielerdaten von \"%1\" konnten nicht geladen werden.\n\n"
                                       "Aufgrund ungültiger Quintor Einstellungen wird dieser Spieler gelöscht.")
                            .arg(name),
                        QMessageBox::Ok, this);
        box.exec();
    };
    m_Data.LoadProfiles(m_Profile, list, reject);
    // A fresh sort state each time, so every reload starts in the default order.
    SortListItems(m_ListViewPlayers, -1, TListSortState{});
    m_ListViewPlayers->setUpdatesEnabled(true);
    // The selection was cleared with the rows. The "-1" name is what SpeedButtonEditPlayerClick
    // checks for.
    m_Profile.SetName(QStringLiteral("-1"));
    m_SpeedButtonEditPlayer->setEnabled(false);
    m_SpeedButtonDeletePlayer->setEnabled(false);
    m_Updating = false;
    UpdateStartButton();
}

int TFormQuintorMenu::TickedPlayerCount() const
{
    int ticked = 0;
    for (int i = 0; i < m_ListViewPlayers->topLevelItemCount(); ++i) {
        if (m_ListViewPlayers->topLevelItem(i)->checkState(0) == Qt::Checked)
            ++ticked;
    }
    return ticked;
}

void TFormQuintorMenu::UpdateStartButton()
{
    if (m_Updating)
        return;
    const int ticked = TickedPlayerCount();
    // Start is enabled only with valid values and between 1 and MaxPlayers ticked rows. Example:
    // five ticked gives false, and the reason below is shown.
    m_ButtonStart->setEnabled(AllValuesValid() && ticked >= 1 && ticked <= MaxPlayers);
    if (m_ButtonStart->isEnabled())
        m_ButtonStart->setDefault(true);
    // The roster lets any number be ticked; say why a fifth greys out "&Start".
    const QString reason = ticked > MaxPlayers ? QStringLiteral("Es können höchstens 4 Spieler mitspielen.") : QString();
    m_ButtonStart->setToolTip(reason);
    m_StatusPanels[2]->setText(reason);
    m_StatusPanels[2]->setToolTip(reason);
}

void TFormQuintorMenu::ListViewPlayersSelectItem()
{
    const QList<QTreeWidgetItem *> selected = m_ListViewPlayers->selectedItems();
    m_SpeedButtonEditPlayer->setEnabled(!selected.isEmpty());
    m_SpeedButtonDeletePlayer->setEnabled(!selected.isEmpty());
    if (selected.isEmpty()) {
        m_Profile.SetName(QStringLiteral("-1"));
        return;
    }
    // Loads the selected profile into m_Profile for the edit and delete buttons. A load error is
    // dropped.
    m_CurrentProfileFile = ProfilePathOf(selected.first());
    QString ignored;
    m_Profile.LoadFromFile(m_CurrentProfileFile, ignored);
}

void TFormQuintorMenu::ListViewPlayersChange(QTreeWidgetItem *item)
{
    if (m_Updating || !item)
        return;
    m_CurrentProfileFile = ProfilePathOf(item);
    QString ignored;
    // The profile is read from disk first, so that only the plays flag changes and the rest of the
    // file is written back as it was.
    m_Profile.LoadFromFile(m_CurrentProfileFile, ignored);
    m_Profile.SetPlays(item->checkState(0) == Qt::Checked);
    try {
        m_Profile.SaveToFile(m_CurrentProfileFile);
    } catch (const EWriteError &error) {
        ShowWriteError(error.Message());
    }
    UpdateStartButton();
}

void TFormQuintorMenu::ListViewPlayersColumnClick(int column)
{
    TListSortState &state = PlayerSortState();
    // Columns 0 and ComputerColumn compare as text; any other column compares as a number.
    state.Mode = column == 0 || column == ComputerColumn ? TCompareMode::Text : TCompareMode::Number;
    const auto flag = static_cast<std::size_t>(column);
    // Each click on a column toggles that column's direction; a column index outside the flags
    // toggles none.
    if (flag < state.Inverted.size())
        state.Inverted[flag] = !state.Inverted[flag];
    const bool wasUpdating = m_Updating;
    // Reordering rows must not reach ListViewPlayersChange. The earlier value is put back, so a
    // sort during a load leaves the load's flag set.
    m_Updating = true;
    SortListItems(m_ListViewPlayers, column - 1, state);
    m_Updating = wasUpdating;
}

void TFormQuintorMenu::SpeedButtonNewPlayerClick()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("Neuer Spieler"),
                                               QStringLiteral("Wie soll der neue Spieler heißen ?"), QLineEdit::Normal,
                                               QString(), &ok);
    // A cancelled dialog or a blank name creates nothing.
    if (!ok || name.trimmed().isEmpty())
        return;
    // A name that IsAnsiRepresentable rejects is refused with a message, before any file is
    // written.
    if (!IsAnsiRepresentable(name)) {
        QMessageBox::warning(this, windowTitle(), RejectedNameMessage(name));
        return;
    }
    m_Profile.SetName(name);
    m_Profile.SetBackground(QString());
    m_Profile.SetBackgroundIndex(0);
    m_Profile.SetPlays(false);
    // A new player is a person; only the looks are taken from the profile loaded last.
    m_Profile.SetComputer(0);
    // The profile is saved at once, so the dialog edits a file that exists. If the save fails, the
    // roster is read again and no dialog opens.
    m_CurrentProfileFile = m_Data.NewProfileFile();
    try {
        m_Profile.SaveToFile(m_CurrentProfileFile);
    } catch (const EWriteError &error) {
        ShowWriteError(error.Message());
        LoadPlayerList();
        return;
    }
    OpenEditPlayerDialog(true);
}

void TFormQuintorMenu::SpeedButtonEditPlayerClick()
{
    // "-1" marks that no row is selected.
    if (m_Profile.Name() == QLatin1String("-1"))
        return;
    OpenEditPlayerDialog(false);
}

void TFormQuintorMenu::OpenEditPlayerDialog(bool isNewPlayer)
{
    {
        TFormQuintorMenu_EditPlayer dialog(m_Profile, m_Data.Folder(), m_CurrentProfileFile, this);
        dialog.setFont(font());
        if (isNewPlayer)
            dialog.setWindowTitle(QStringLiteral("Spielerdaten bearbeiten"));
        dialog.exec();
    }
    // Reading the roster clears the selection and sets m_Profile's name back to "-1".
    LoadPlayerList();
}

void TFormQuintorMenu::SpeedButtonStatisticsClick()
{
    // The empty strings are passed for the three further text arguments.
    TFormQuintorStatistics view(m_Data.Folder(), QString(), QString(), QString(), this);
    view.setFont(font());
    view.exec();
}

void TFormQuintorMenu::SpeedButtonDeletePlayerClick()
{
    // Held while the question is open. LoadPlayerList clears it on its own after a deletion.
    m_Updating = true;
    const auto answer = QMessageBox::question(
        this, windowTitle(),
        QStringLiteral("Soll der Spieler %1\nunwiderruflich gelöscht werden ?").arg(m_Profile.Name()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        (void)m_Data.RemoveProfile(m_CurrentProfileFile);
        LoadPlayerList();
    }
    m_Updating = false;
}

// ---- rule configuration

void TFormQuintorMenu::PressCountButton(QButtonGroup *group, int number)
{
    // A number with no button, such as 5 among four, leaves the group's check as it was.
    if (QAbstractButton *button = group->button(number))
        button->setChecked(true);
}

// The template's file is read into m_Settings. With the user template chosen, its counts and
// values are shown; with the standard one, the defaults are. The three check boxes come from the
// file in both cases.
void TFormQuintorMenu::LoadRuleTemplate()
{
    m_Updating = true;
    bool tampered = false;
    try {
        tampered = TDataFiles::LoadTemplate(m_CurrentTemplateFile, m_Settings);
        m_ReportedTemplateError.clear();
    } catch (const EWriteError &error) {
        // Said once: closing the box activates the window, which loads again.
        if (m_ReportedTemplateError != error.Message()) {
            m_ReportedTemplateError = error.Message();
            ShowWriteError(error.Message());
        }
    }
    // After a tampered template, the controls below are still filled while the program is asked to
    // quit.
    if (tampered)
        RejectTamperedTemplate();
    // Index 1 is the user template, following the entries of m_ComboBoxSettings.
    const bool userTemplate = m_ComboBoxSettings->currentIndex() == 1;
    PressCountButton(m_GameCount, userTemplate ? m_Settings.GameCount() : DefaultGameCount);
    PressCountButton(m_DiceCount, userTemplate ? m_Settings.DiceCount() : DefaultDiceCount);
    m_CheckBoxMultiQuintor->setChecked(m_Settings.MultTavolex());
    m_CheckBoxCheckDices->setChecked(m_Settings.ShowHint());
    m_CheckBoxDoRedo->setChecked(m_Settings.AllowRedo());
    m_ExtValues->SetValues(userTemplate ? TExtValuesEditor::ValuesOf(m_Settings) : TExtValuesEditor::DefaultValues());
    SetFormCaption(this, QStringLiteral("Hauptmenü"));
    SetFormHelpContext(this, PageHelpContexts[PagePlayers]);
    m_Updating = false;
}

void TFormQuintorMenu::RejectTamperedTemplate()
{
    QMessageBox box(QMessageBox::Critical, windowTitle(),
                    QStringLiteral("Die Einstellungen in %1\nkonnten aufgrund ungültiger Einstellungen nicht geladen werden."
                                   "\n\nAlle Einstellungen werden gelöscht und die Anwendung beendet.")
                        .arg(QFileInfo(m_CurrentTemplateFile).fileName()),
                    QMessageBox::Ok, this);
    box.exec();
    // The rule files are removed and the standard template chosen, and the program is asked to
    // quit. m_QuitRequested then stops FormActivate and OfferInterruptedGame.
    m_Data.RemoveRuleFiles();
    m_ComboBoxSettings->setCurrentIndex(0);
    m_QuitRequested = true;
    emit QuitRequested();
}

void TFormQuintorMenu::StoreRules()
{
    // checkedId is -1 when no button is checked, which is stored as 1.
    m_Settings.SetGameCount(std::max(1, m_GameCount->checkedId()));
    m_Settings.SetDiceCount(std::max(1, m_DiceCount->checkedId()));
    m_Settings.SetMultTavolex(m_CheckBoxMultiQuintor->isChecked());
    m_Settings.SetShowHint(m_CheckBoxCheckDices->isChecked());
    m_Settings.SetAllowRedo(m_CheckBoxDoRedo->isChecked());
    m_Settings.SetExtOptions(m_ExtValues->CollectExtOptions());
    // The design is stored as its index in the list. An empty list gives -1, which is stored as 0,
    // the value DesignPosition also falls back to.
    m_Settings.SetDesignName(QString::number(std::max(0, m_ComboBoxDesign->currentIndex())));
    m_Application.SetShowSplash(m_CheckBoxShowSplash->isChecked());
    // The rules go to the current template's file, together with the application settings.
    m_Data.StoreRules(m_CurrentTemplateFile, m_Settings, m_Application);
}

bool TFormQuintorMenu::StoreRulesReporting(const QString &lead)
{
    // Any EWriteError from storing is shown, after the lead, and the call returns false, so the
    // caller can stop.
    try {
        StoreRules();
        return true;
    } catch (const EWriteError &error) {
        ShowWriteError(lead + error.Message());
        return false;
    }
}

bool TFormQuintorMenu::AllValuesValid() const
{
    return m_ExtValues->AllValuesValid();
}

void TFormQuintorMenu::DetectTemplate()
{
    if (m_Updating)
        return;
    // The standard template applies only when both counts are the defaults and every rule text
    // equals the standard ones. Any difference, such as another dice count, switches to the user
    // template, index 1.
    const bool standard = m_GameCount->checkedId() == DefaultGameCount && m_DiceCount->checkedId() == DefaultDiceCount &&
                          m_ExtValues->JoinedTexts() == StandardRuleTexts();
    const int index = standard ? 0 : 1;
    // setCurrentIndex does not emit activated, so no template is loaded over the values on screen.
    // The next StoreRules writes them to the new file.
    m_ComboBoxSettings->setCurrentIndex(index);
    m_CurrentTemplateFile = m_Data.TemplateFile(index);
}

void TFormQuintorMenu::GameCount1Click()
{
    DetectTemplate();
}

void TFormQuintorMenu::ComboBoxSettingsSelect(int index)
{
    // The user's choice loads that template and then brings the extra row and the Start button up
    // to date.
    m_CurrentTemplateFile = m_Data.TemplateFile(index);
    LoadRuleTemplate();
    UpdateExtraQuintorRow();
    UpdateStartButton();
}

void TFormQuintorMenu::CheckBoxMultiQuintorClick()
{
    UpdateExtraQuintorRow();
}

void TFormQuintorMenu::UpdateExtraQuintorRow()
{
    // Row 7 of the editor is shown only while the box is ticked.
    m_ExtValues->SetRowVisible(7, m_CheckBoxMultiQuintor->isChecked());
}

void TFormQuintorMenu::ApplyDesign()
{
    const QString name = m_ComboBoxDesign->currentText();
    // "Standard" is design 0; any other name is looked up by DesignIndex.
    ApplyProgramDesign(name == QLatin1String("Standard") ? 0 : DesignIndex(name));
}

void TFormQuintorMenu::ComboBoxDesignSelect(int)
{
    // The design is applied at once and stored with the rules. The editor then shows the values
    // StoreRules has put into m_Settings.
    ApplyDesign();
    // If storing fails, the design stays applied but the editor is not refreshed.
    if (!StoreRulesReporting())
        return;
    m_ExtValues->SetValues(TExtValuesEditor::ValuesOf(m_Settings));
    UpdateExtraQuintorRow();
    UpdateStartButton();
}
