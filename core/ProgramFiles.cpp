/*
 * Builds paths inside the program folder and makes sure its Pictures folder exists. Each function
 * runs its work inside guarded with its own number. DictionaryPath and CreatePicturesFolder both
 * join folder and name through AddBackslash.
 */
#include "core/ProgramFiles.h"

#include "core/Messages.h"
#include "platform/ProgramFolder.h"

#include <QDir>

QString AddBackslash(const QString& path)
{
    QString result = path;
    guarded(2905, [&] {
        // Only a forward slash counts as a separator: "/opt/app" becomes "/opt/app/", while
        // "/opt/app/" comes back unchanged.
        if (!path.endsWith(QLatin1Char('/')))
            result = path + QLatin1Char('/');
    });
    return result;
}

QString DictionaryPath()
{
    return AddBackslash(ProgramFolder::path()) + QStringLiteral("GT430.mld");
}

void CreatePicturesFolder()
{
    guarded(978, [] {
        const QString name = QStringLiteral("Pictures");
        QDir folder(ProgramFolder::path());
        const QStringList entries =
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            // The name is compared without letter case, so an existing file called "pictures" also
            // stops the creation.
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return;
        }
        // Its pictures are of people: the owner's alone, whatever the umask.
        if (!folder.mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            raiseError(Err::PathFileAccess,
                       QStringLiteral("Cannot create the folder %1").arg(AddBackslash(folder.path()) + name));
    });
}
