/*
 * A picture chooser made of a drive combo, a folder list, a list of picture files and a preview.
 * Add or a double-click puts the chosen path into employeeHandOver().CurPictureFile and the folder
 * into appState().PictureFolder. setFolder is the hub: it records m_folder, moves the drive combo
 * to the folder's drive, refills both lists and refreshes Add. Changes of selection load the
 * preview, and Add is enabled only while a file is selected. m_listsLoading makes setDrive do
 * nothing during Form_Load.
 */
#include "employees/frmPicture.h"

#include "core/AppState.h"
#include "core/Messages.h"
#include "employees/EmployeeHandOver.h"
#include "employees/PictureFiles.h"
#include "employees/frmDetails.h"
#include "platform/ProgramFolder.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/VbText.h"
#include "platform/translation/BinaryDictionary.h"
#include "platform/widgets/FormTranslator.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStorageInfo>

namespace {

// Folder items show an indented name, so their full path is kept under this role.
constexpr int PathRole = Qt::UserRole;

}

frmPicture::frmPicture()
{
    setWindowTitle(QStringLiteral("Add Picture"));
    ChosenDrive = new QComboBox(this);
    ChosenDir = new QListWidget(this);
    ChosenFile = new QListWidget(this);
    ChosenFile->setSelectionMode(QAbstractItemView::SingleSelection);
    NewImage = new PictureBox(this);
    NewImage->setFrameShape(QFrame::Box);
    Accept = new QPushButton(QStringLiteral("Add"), this);
    Accept->setToolTip(QStringLiteral("Add This Picture..."));
    Quit = new QPushButton(QStringLiteral("Cancel"), this);
    Twips::place(ChosenDrive, 360, 240, 2655, 315);
    Twips::place(ChosenDir, 360, 615, 2655, 1440);
    Twips::place(ChosenFile, 360, 2130, 2655, 1260);
    Twips::place(NewImage, 3495, 345, 1965, 2505);
    Twips::place(Accept, 2520, 3720, 1335, 375);
    Twips::place(Quit, 4200, 3720, 1335, 375);
    setFixedSize(Twips::toPixels(5800), Twips::toPixels(4500));

    // activated fires only on a user's choice, so setFolder moving the combo does not call
    // setDrive again.
    connect(ChosenDrive, &QComboBox::activated, this,
            [this](int index) { guarded(53, [&] { setDrive(ChosenDrive->itemData(index).toString()); }); });
    connect(ChosenDir, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { guarded(52, [&] { setFolder(item->data(PathRole).toString()); }); });
    // A file chosen by the mouse or the keys is clicked; the list emptied or
    // left without a choice has none.
    connect(ChosenFile, &QListWidget::itemSelectionChanged, this, [this] {
        if (fileSelected())
            ChosenFile_Click();
        else
            RefreshAcceptButton();
    });
    connect(ChosenFile, &QListWidget::itemDoubleClicked, this, [this] { ChosenFile_DblClick(); });
    connect(Accept, &QPushButton::clicked, this, [this] { Accept_Click(); });
    connect(Quit, &QPushButton::clicked, this, [this] { Quit_Click(); });
    // The window sees Enter and Esc before its lists do.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this] { Accept_Click(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] { Quit_Click(); });
}

void frmPicture::Form_Load()
{
    m_listsLoading = true;
    guarded(58, [this] {
        FormTranslator(BinaryDict()).TranslateForm(this);
        fillDrives();
        const QString start = PictureFiles::startFolder();
        // When the start folder exists, it is opened and the editor's current picture is
        // preselected. Otherwise the program folder is used and stored as PictureFolder.
        if (QFileInfo(start).isDir()) {
            setFolder(start);
            CheckFileExist();
        } else {
            // Without its folder the chooser starts beside the program, and preselects nothing.
            appState().PictureFolder = ProgramFolder::path();
            setFolder(ProgramFolder::path());
        }
    });
    m_listsLoading = false;
}

void frmPicture::fillDrives()
{
    ChosenDrive->clear();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid())
            ChosenDrive->addItem(volume.rootPath(), volume.rootPath());
    }
}

void frmPicture::setDrive(const QString& root)
{
    if (m_listsLoading)
        return;
    const QStorageInfo volume(root);
    // A drive that cannot be read gives a warning and leaves the current folder and lists as they
    // were.
    if (!volume.isValid() || !volume.isReady() || !QFileInfo(root).isReadable()) {
        ShowWarning(Translate(QStringLiteral("This Device unavailable.")));
        return;
    }
    setFolder(volume.rootPath());
    RefreshAcceptButton();
}

void frmPicture::setFolder(const QString& folder)
{
    const QDir dir(folder);
    // The error is raised before m_folder changes, so the lists keep showing the previous folder.
    if (!dir.exists() || !dir.isReadable())
        raiseError(Err::PathNotFound, QStringLiteral("Path not found: ") + folder);
    m_folder = dir.absolutePath();
    // The drive list follows the folder's drive.
    const int drive = ChosenDrive->findData(QStorageInfo(m_folder).rootPath());
    // A folder whose drive is not listed leaves the combo unchanged.
    if (drive >= 0)
        ChosenDrive->setCurrentIndex(drive);
    fillFolders();
    fillFiles();
    RefreshAcceptButton();
}

void frmPicture::fillFolders()
{
    ChosenDir->clear();
    // The folders from the root down to this one, then the ones inside it.
    QStringList chain;
    // Climbs with cdUp until it fails at the root, prepending each folder. For /data/pics/staff
    // this gives [/, /data, /data/pics, /data/pics/staff], indented by 0, 2, 4 and 6 spaces. The
    // subfolders are then indented by 8.
    for (QDir up(m_folder);;) {
        chain.prepend(up.absolutePath());
        if (!up.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& path : chain) {
        const QString name = QDir(path).isRoot() ? path : QDir(path).dirName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, ChosenDir);
        item->setData(PathRole, path);
        ++depth;
    }
    // The current row is the open folder itself, the last entry of the chain.
    ChosenDir->setCurrentRow(static_cast<int>(chain.size()) - 1);
    const QDir dir(m_folder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, ChosenDir);
        item->setData(PathRole, dir.absoluteFilePath(name));
    }
}

void frmPicture::fillFiles()
{
    ChosenFile->clear();
    const QDir dir(m_folder);
    // Only files matching PictureFiles::patterns are listed, sorted by name without regard to
    // case.
    ChosenFile->addItems(dir.entryList(PictureFiles::patterns(), QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frmPicture::CheckFileExist()
{
    guarded(57, [this] {
        // find is used instead of get so that no details window is created. When there is no
        // editor, or its PictureID is empty or not a file, nothing is preselected.
        const frmDetails* editor = FormInstance<frmDetails>::find();
        const QString own = editor ? VbText::trim(editor->PictureID->text()) : QString();
        if (own.isEmpty() || !QFileInfo(own).isFile())
            return;
        // The very file, not merely one of the same name.
        for (int i = 0; i < ChosenFile->count(); ++i) {
            QListWidgetItem* item = ChosenFile->item(i);
            if (PictureFiles::sameFile(PictureFiles::joinPath(m_folder, item->text()), own)) {
                // Selecting the item fires itemSelectionChanged, which loads the preview and
                // enables Add.
                ChosenFile->setCurrentItem(item);
                return;
            }
        }
    });
}

void frmPicture::BuildChosenPath()
{
    guarded(61, [this] {
        if (const QListWidgetItem* item = ChosenFile->currentItem())
            ChosenPath = PictureFiles::joinPath(m_folder, item->text());
    });
}

bool frmPicture::fileSelected() const
{
    // A current item is not enough, since it can stay current after its selection is cleared; it
    // must also be selected.
    return ChosenFile->currentItem() && ChosenFile->currentItem()->isSelected();
}

void frmPicture::ChosenFile_Click()
{
    guarded(54, [this] {
        BuildChosenPath();
        // The picture is loaded into a temporary box first, so that a failed load leaves NewImage
        // untouched. The raised error also skips RefreshAcceptButton.
        PictureBox preview;
        // A file that is no picture leaves the preview and Add as they were.
        if (!preview.loadPicture(ChosenPath))
            raiseError(Err::InvalidCall,
                       Translate(QStringLiteral("Invalid picture")) + QStringLiteral(": ") + ChosenPath);
        NewImage->setPicture(preview.picture());
        RefreshAcceptButton();
    });
}

void frmPicture::ChosenFile_DblClick()
{
    guarded(55, [this] {
        BuildChosenPath();
        // A double-click accepts the file straight away, without loading a preview.
        AcceptPicture();
    });
}

void frmPicture::RefreshAcceptButton()
{
    guarded(62, [this] {
        const bool chosen = fileSelected();
        Accept->setEnabled(chosen);
        // With nothing selected, the preview is emptied together with disabling Add.
        if (!chosen)
            NewImage->setPicture(QPixmap());
    });
}

void frmPicture::Accept_Click()
{
    guarded(51, [this] {
        QApplication::processEvents();
        AcceptPicture();
    });
}

void frmPicture::AcceptPicture()
{
    guarded(60, [this] {
        // ChosenPath holds the value from the last BuildChosenPath, trimmed before it is handed
        // over.
        employeeHandOver().CurPictureFile = VbText::trim(ChosenPath);
        appState().PictureFolder = m_folder;
        unloadForm();
    });
}

void frmPicture::Quit_Click()
{
    // The window closes and the hand-over's CurPictureFile is left as it was.
    guarded(59, [this] { unloadForm(); });
}
