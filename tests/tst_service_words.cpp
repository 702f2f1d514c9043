// The words of the client service and of the local files in the interface
// language: what the built translations make of each word, and what the
// tables and editors show, sort, colour and store when the words are
// translated. The words themselves never change where they are kept.

#include "ComboBoxDelegate.h"
#include "LocalScheduleFile.h"
#include "ServiceWords.h"
#include "StoredCells.h"
#include "TestEnvironment.h"
#include "local_schedule_model.h"
#include "model_client_archives_in_repository.h"
#include "model_client_autonomous_tasks_in_queue.h"
#include "model_client_rules_in_gs.h"
#include "model_client_tasks_in_queue.h"

#include <QBrush>
#include <QComboBox>
#include <QFont>
#include <QStyleOptionViewItem>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

using ArchiveColumn = model_client_archives_in_repository::Column;
using TaskColumn = model_client_tasks_in_queue::Column;

// The built translation of `language`, installed while the object lives.
class Language
{
public:
    // A failed load leaves loaded_ false and installs nothing, and the constructor reports no
    // error. A test that skips loaded() then goes on with untranslated words and fails later, at a
    // text comparison.
    explicit Language(const QString& code)
    {
        // The code goes into the file name as it stands: "ru_RU" gives langs/hvc_ru_RU.qm under
        // the build directory, so the translations have to be built before this test runs.
        const QString qm =
            TestEnvironment::buildDir() + QStringLiteral("/langs/hvc_") + code + QStringLiteral(".qm");
        loaded_ = translator_.load(qm);
        if (loaded_)
            QCoreApplication::installTranslator(&translator_);
    }
    // Runs before translator_ itself is destroyed, so the application never holds a pointer to a
    // dead translator. When the load failed there is nothing to remove and the call does nothing.
    ~Language() { QCoreApplication::removeTranslator(&translator_); }
    bool loaded() const { return loaded_; }

private:
    // The application keeps only a pointer to an installed translator, so this object has to live
    // exactly as long as the language is wanted. That is why the tests open a block around each
    // Language when they need to switch.
    QTranslator translator_;
    bool loaded_ = false;
};

// Reads one column through data(), from the top row down, as a view would. Qt::DisplayRole gives
// the words on screen and Qt::UserRole the stored ones. Rows come in the model's current order, so
// the same call made after sort() also checks the sorting.
QStringList column(const QAbstractItemModel& model, int column, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data(role).toString();
    return texts;
}

// A task of the server's queue with the given type, backup type and status.
QStringList taskRow(const QString& id, const QString& type, const QString& backupType, const QString& status)
{
    // The cells are positional and have to follow the order of
    // model_client_tasks_in_queue::Column: the type is cell 1, the backup type cell 4 and the
    // status cell 9, counted from 0. A cell added or moved here without the enum would put the
    // words under the wrong columns.
    return {id,
            type,
            QStringLiteral("File system"),
            QStringLiteral("/home"),
            backupType,
            QStringLiteral("1"),
            QStringLiteral("2"),
            QStringLiteral("0"),
            QStringLiteral("pool"),
            status,
            QStringLiteral("2026-12-02 02:00:00")};
}

// Unlike taskRow, this fills the cells by column name, so it survives a reordering of
// ArchiveColumn. Columns that are not named here stay empty.
QStringList archiveRow(const QString& id, const QString& backupType, const QString& signature,
                       const QString& status)
{
    QStringList row;
    // The row needs its full length first: the assignments below use operator[], which can't
    // extend a list and must not be given an index past its end.
    for (int column = 0; column < ArchiveColumn::ColumnCount; ++column)
        row << QString();
    row[ArchiveColumn::IdColumn] = id;
    row[ArchiveColumn::ReferenceColumn] = QStringLiteral("0");
    row[ArchiveColumn::BackupTypeColumn] = backupType;
    row[ArchiveColumn::CryptAlgorithmColumn] = QStringLiteral("AES-256-CBC");
    row[ArchiveColumn::SignedColumn] = signature;
    row[ArchiveColumn::StatusColumn] = status;
    return row;
}

} // namespace

// Qt Test runs each private slot as a test of its own, apart from the _data slot, which supplies
// rows to the slot of the same name. The tests share no members, but an installed translator
// affects the whole application, so each test keeps its Language local and leaves none behind for
// the next one.
class TestServiceWords : public QObject
{
    Q_OBJECT

private slots:
    // Slots run in the order they are declared, so a missing .qm file is reported here first, by
    // its language code, before it shows up as wrong words in the tests below.
    void builtTranslationsAreThere()
    {
        for (const char* code : {"ru_RU", "en_US"}) {
            // Made anew on each pass and removed at its end, so the Russian and English
            // translators are never installed together.
            Language language(QString::fromLatin1(code));
            QVERIFY2(language.loaded(), code);
        }
    }

    // Each row gives a stored word and what it has to read as in Russian and in English. The
    // stored word is also the row's name, so a failure names the word at fault.
    void shownInEachLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        // The Russian text comes in as a QString because fromLatin1 can't carry Cyrillic. The
        // stored and English words are plain ASCII and are converted here.
        const auto row = [](const char* stored, const QString& russian, const char* english) {
            QTest::newRow(stored) << QString::fromLatin1(stored) << russian << QString::fromLatin1(english);
        };
        // Verification statuses of an archive.
        row("Not Verified", QStringLiteral("Не проверен"), "Not verified");
        row("Verification failed", QStringLiteral("Проверка не пройдена"), "Verification failed");
        row("Verified", QStringLiteral("Проверен"), "Verified");
        row("Unreliable", QStringLiteral("Ненадёжен"), "Unreliable");
        row("Mistrusted", QStringLiteral("Не доверен"), "Mistrusted");
        row("Trusted", QStringLiteral("Доверен"), "Trusted");
        row("Broken chain", QStringLiteral("Цепочка нарушена"), "Broken chain");
        row("Wrong status", QStringLiteral("Неверный статус"), "Wrong status");
        // Task statuses, of both queues.
        row("New", QStringLiteral("Новая"), "New");
        row("Assigned", QStringLiteral("Назначена"), "Assigned");
        // The English translation does real work too: the underscore goes and the case changes,
        // "At_Client" to "At client". English therefore needs its own .qm file and can't simply
        // show the stored word.
        row("At_Client", QStringLiteral("На клиенте"), "At client");
        row("Checked", QStringLiteral("Проверена"), "Checked");
        // The stored and the English word differ completely here, which makes this a good word for
        // telling a loaded English translation from none at all. tableFollowsTheLanguage relies on
        // it.
        row("Execution", QStringLiteral("Выполняется"), "Running");
        row("Transmission", QStringLiteral("Передача данных"), "Transmission");
        row("Start_Transfer", QStringLiteral("Начало передачи"), "Starting transfer");
        row("Done", QStringLiteral("Выполнена"), "Done");
        row("Broken", QStringLiteral("Прервана"), "Broken");
        row("Killed", QStringLiteral("Принудительно завершена"), "Killed");
        row("Suspended", QStringLiteral("Приостановлена"), "Suspended");
        row("Error", QStringLiteral("Ошибка"), "Error");
        row("Restarted", QStringLiteral("Перезапущена"), "Restarted");
        // Task types.
        row("Autonomous backup", QStringLiteral("Автономное резервное копирование"), "Autonomous backup");
        row("Autonomous restore", QStringLiteral("Автономное восстановление"), "Autonomous restore");
        row("Granular autonomous restore", QStringLiteral("Выборочное автономное восстановление"),
            "Granular autonomous restore");
        row("Delete", QStringLiteral("Удаление"), "Delete");
        row("Wrong", QStringLiteral("Неизвестный тип"), "Unknown type");
        // These lower-case task types are words of their own beside the capitalised ones above.
        // Matching is by exact case, as the "done" and "Full" rows further down confirm.
        row("backup", QStringLiteral("резервное копирование"), "backup");
        row("restore", QStringLiteral("восстановление"), "restore");
        row("verification", QStringLiteral("проверка"), "verification");
        // Backup types, rule statuses, periods, the local schedule's "no
        // encryption", the signature.
        row("full", QStringLiteral("полное"), "full");
        row("incremental", QStringLiteral("инкрементное"), "incremental");
        row("differential", QStringLiteral("дифференциальное"), "differential");
        row("wait", QStringLiteral("ожидает"), "wait");
        row("run", QStringLiteral("выполняется"), "run");
        row("daily", QStringLiteral("ежедневно"), "daily");
        row("weekly", QStringLiteral("еженедельно"), "weekly");
        row("monthly", QStringLiteral("ежемесячно"), "monthly");
        row("annually", QStringLiteral("ежегодно"), "annually");
        row("nocrypt", QStringLiteral("без шифрования"), "no encryption");
        row("yes", QStringLiteral("да"), "yes");
        row("no", QStringLiteral("нет"), "no");
        // Anything else is shown as it came: a word of a newer service, a
        // word in another letter case, a name that happens to be a source
        // text elsewhere in the program.
        row("Paused", QStringLiteral("Paused"), "Paused");
        row("done", QStringLiteral("done"), "done");
        row("Full", QStringLiteral("Full"), "Full");
        row("Archives", QStringLiteral("Archives"), "Archives");
        // An empty cell has to stay empty in both languages. The null QString() expected for
        // Russian equals the empty string, since Qt's comparison makes no difference between the
        // two.
        row("", QString(), "");
    }

    void shownInEachLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        // With no translator installed each word comes back unchanged, even those whose English
        // differs: "Execution" stays "Execution" here and becomes "Running" only in the English
        // block. This also fails if an earlier test left a translator installed.
        QCOMPARE(ServiceWords::shown(stored), stored);
        {
            // The block ends before English is installed. Qt asks the newest translator first and
            // then the older ones, so a Russian translator still in place could answer for a word
            // that English lacks.
            Language language(QStringLiteral("ru_RU"));
            QVERIFY(language.loaded());
            QCOMPARE(ServiceWords::shown(stored), russian);
        }
        {
            Language language(QStringLiteral("en_US"));
            QVERIFY(language.loaded());
            QCOMPARE(ServiceWords::shown(stored), english);
        }
    }

    // Every word the program knows reads in Russian as something else than
    // the service's word: a word added without its Russian would show in
    // English in a Russian window.
    void everyWordHasItsRussian()
    {
        Language language(QStringLiteral("ru_RU"));
        QVERIFY(language.loaded());
        // Collects all untranslated words before the comparison, so the loop doesn't stop at the
        // first one.
        QStringList untranslated;
        for (const QString& word : ServiceWords::known()) {
            if (ServiceWords::shown(word) == word)
                untranslated << word;
        }
        QCOMPARE(untranslated, QStringList());
    }

    // The Tasks table in Russian: the view reads Russian, the stored word is
    // under Qt::UserRole, the colours and the sort go by the stored word.
    void taskTableShowsTranslatedKeepsStored()
    {
        model_client_tasks_in_queue model;
        // The table is filled before the Russian translator exists. The Russian texts read below
        // can therefore only come from translating at the time of display, not while the cells are
        // being stored.
        model.setTable(StoredCells::table({
            taskRow(QStringLiteral("1"), QStringLiteral("backup"), QStringLiteral("full"),
                    QStringLiteral("New")),
            taskRow(QStringLiteral("2"), QStringLiteral("restore"), QStringLiteral("incremental"),
                    QStringLiteral("Done")),
            taskRow(QStringLiteral("3"), QStringLiteral("verification"), QStringLiteral("differential"),
                    QStringLiteral("Error")),
            taskRow(QStringLiteral("4"), QStringLiteral("backup"), QStringLiteral("full"),
                    QStringLiteral("Paused")),
        }));
        Language russian(QStringLiteral("ru_RU"));
        QVERIFY(russian.loaded());

        // "Paused" is not a known word, so it passes through as it came and stands among the
        // translated statuses without being blanked or replaced.
        QCOMPARE(column(model, TaskColumn::StatusColumn),
                 (QStringList{QStringLiteral("Новая"), QStringLiteral("Выполнена"), QStringLiteral("Ошибка"),
                              QStringLiteral("Paused")}));
        QCOMPARE(column(model, TaskColumn::TypeColumn),
                 (QStringList{QStringLiteral("резервное копирование"), QStringLiteral("восстановление"),
                              QStringLiteral("проверка"), QStringLiteral("резервное копирование")}));
        QCOMPARE(column(model, TaskColumn::BackupTypeColumn).first(), QStringLiteral("полное"));
        QCOMPARE(column(model, TaskColumn::StatusColumn, Qt::UserRole),
                 (QStringList{"New", "Done", "Error", "Paused"}));
        QCOMPARE(column(model, TaskColumn::TypeColumn, Qt::UserRole),
                 (QStringList{"backup", "restore", "verification", "backup"}));
        // Texts that are no service words stay as they are.
        QCOMPARE(model.index(0, TaskColumn::ResourceTypeColumn).data().toString(),
                 QStringLiteral("File system"));

        // Colours by the stored status: "Done" is dark green, "Error" red.
        QCOMPARE(model.index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::darkGreen));
        // The colour is asked of column 0, the id, yet it follows the status of the same row: the
        // whole row is coloured, not just the status cell.
        QCOMPARE(model.index(2, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));

        // By the stored word: Done, Error, New, Paused. By the Russian
        // words it would be Выполнена, Новая, Ошибка, Paused.
        model.sort(TaskColumn::StatusColumn, Qt::AscendingOrder);
        // The ids show which order was used. The stored words give 2, 3, 1, 4; sorting by the
        // Russian words would give 2, 1, 3, 4, with "Новая" ahead of "Ошибка".
        QCOMPARE(column(model, TaskColumn::IdColumn), (QStringList{"2", "3", "1", "4"}));
        QCOMPARE(column(model, TaskColumn::StatusColumn, Qt::UserRole),
                 (QStringList{"Done", "Error", "New", "Paused"}));
    }

    // The language switch re-texts the table without a rebuild: the words
    // are translated when shown.
    void tableFollowsTheLanguage()
    {
        // One model, filled once, is read with no translator, then in Russian, then in English.
        // Nothing is set again in between, so each new text comes from the translator installed at
        // that moment.
        model_client_autonomous_tasks_in_queue model;
        model.setTable(StoredCells::table(
            {{"1", "Autonomous backup", "fs", "/home", "full", "Execution", "0", "", "", "", "", "1"}}));
        const int status = model_client_autonomous_tasks_in_queue::StatusColumn;
        const int type = model_client_autonomous_tasks_in_queue::TypeColumn;
        QCOMPARE(model.index(0, status).data().toString(), QStringLiteral("Execution"));
        {
            // loaded() is not checked here because the next comparison covers it: without the
            // translation the cell would read "Execution" and the test would fail.
            Language russian(QStringLiteral("ru_RU"));
            QCOMPARE(model.index(0, status).data().toString(), QStringLiteral("Выполняется"));
            QCOMPARE(model.index(0, type).data().toString(),
                     QStringLiteral("Автономное резервное копирование"));
        }
        {
            Language english(QStringLiteral("en_US"));
            QCOMPARE(model.index(0, status).data().toString(), QStringLiteral("Running"));
        }
        // After both switches the stored word is still the one that was put in, and the colour
        // below is again taken from it, with no translator installed.
        QCOMPARE(model.index(0, status).data(Qt::UserRole).toString(), QStringLiteral("Execution"));
        QCOMPARE(model.index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::darkBlue));
    }

    // The archives: status, backup type and signature in Russian; red and
    // bold by the stored words.
    void archiveTableShowsTranslatedKeepsStored()
    {
        // The two rows differ in backup type, signature and status, so each translated column is
        // checked with two different words and the row styles can be compared side by side.
        model_client_archives_in_repository model;
        model.setTable(StoredCells::table({
            archiveRow(QStringLiteral("10"), QStringLiteral("full"), QStringLiteral("yes"),
                       QStringLiteral("Broken chain")),
            archiveRow(QStringLiteral("11"), QStringLiteral("incremental"), QStringLiteral("no"),
                       QStringLiteral("Trusted")),
        }));
        Language russian(QStringLiteral("ru_RU"));
        QVERIFY(russian.loaded());
        QCOMPARE(column(model, ArchiveColumn::StatusColumn),
                 (QStringList{QStringLiteral("Цепочка нарушена"), QStringLiteral("Доверен")}));
        QCOMPARE(column(model, ArchiveColumn::SignedColumn),
                 (QStringList{QStringLiteral("да"), QStringLiteral("нет")}));
        QCOMPARE(column(model, ArchiveColumn::BackupTypeColumn),
                 (QStringList{QStringLiteral("полное"), QStringLiteral("инкрементное")}));
        // An algorithm name is not a service word and reads the same in each language.
        QCOMPARE(column(model, ArchiveColumn::CryptAlgorithmColumn),
                 (QStringList{"AES-256-CBC", "AES-256-CBC"}));
        QCOMPARE(column(model, ArchiveColumn::StatusColumn, Qt::UserRole),
                 (QStringList{"Broken chain", "Trusted"}));
        QCOMPARE(model.index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QCOMPARE(model.index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::darkGreen));
        QVERIFY(model.index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        // An ordinary row returns no font at all, rather than a normal-weight one, which leaves
        // the view to use its own font.
        QVERIFY(!model.index(1, 0).data(Qt::FontRole).isValid());
    }

    void ruleTableShowsTranslatedKeepsStored()
    {
        model_client_rules_in_gs model;
        // The cells follow the order of model_client_rules_in_gs::Column. Counted from 0, the
        // backup type is cell 12, the encryption cell 13 and the status cell 14, the last.
        QStringList rule{"1",
                         "Home",
                         "200",
                         "0",
                         "2",
                         "999",
                         "999",
                         "0",
                         "2026-01-01 00:00:00+00",
                         "2027-12-31 23:59:59+00",
                         "File system",
                         "/home",
                         "incremental",
                         "nocrypt",
                         "wait"};
        model.setTable(StoredCells::table({rule}));
        Language russian(QStringLiteral("ru_RU"));
        QCOMPARE(model.index(0, model_client_rules_in_gs::StatusColumn).data().toString(),
                 QStringLiteral("ожидает"));
        QCOMPARE(model.index(0, model_client_rules_in_gs::BackupTypeColumn).data().toString(),
                 QStringLiteral("инкрементное"));
        QCOMPARE(model.index(0, model_client_rules_in_gs::CryptoColumn).data().toString(),
                 QStringLiteral("без шифрования"));
        // No cell of the row spells a weekday, so the model works this name out from the stored
        // data and gives it in Russian. It is more than the translation of a stored word.
        QCOMPARE(model.index(0, model_client_rules_in_gs::DayOfWeekColumn).data().toString(),
                 QStringLiteral("Воскресенье"));
        QCOMPARE(model.index(0, model_client_rules_in_gs::StatusColumn).data(Qt::UserRole).toString(),
                 QStringLiteral("wait"));
        // "wait" is dark red whatever the validity.
        QCOMPARE(model.index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::darkRed));
    }

    // The local schedule's backup type and encryption: the box offers the
    // words in Russian, the cell stores what the file spells.
    void localScheduleEditorStoresTheFilesWord()
    {
        hv_module module;
        module.name = "File system";
        module.system_name = "fs";
        // The model is given the address of this vector, so the vector is declared first and is
        // destroyed after the model.
        std::vector<hv_module> modules{module};
        local_schedule_model model(nullptr, &modules);
        model.setAlgorithms({QStringLiteral("AES-256-CBC")});
        // Name is a column index and the call wants a count, hence the + 1. The size has to be set
        // before the cells: index() gives no valid index outside the table, and setData() on such
        // an index stores nothing.
        model.setColumnCount(LocalScheduleFile::Name + 1);
        model.setRowCount(1);
        model.setData(model.index(0, LocalScheduleFile::Module), QStringLiteral("fs"));
        model.setData(model.index(0, LocalScheduleFile::Type), QStringLiteral("full"));
        model.setData(model.index(0, LocalScheduleFile::Crypt), QStringLiteral("nocrypt"));
        model.setData(model.index(0, LocalScheduleFile::Month), QStringLiteral("3"));

        Language russian(QStringLiteral("ru_RU"));
        QVERIFY(russian.loaded());
        // A plain QModelIndex stays usable only while rows and columns don't change. Below, only
        // cell values change, so this one serves for the editor and for all later reads.
        const QModelIndex type = model.index(0, LocalScheduleFile::Type);
        QCOMPARE(type.data().toString(), QStringLiteral("полное"));
        QCOMPARE(model.index(0, LocalScheduleFile::Crypt).data().toString(),
                 QStringLiteral("без шифрования"));
        // The month is stored as the number "3" and shown as a name, so this column too shows
        // something other than what it stores.
        QCOMPARE(model.index(0, LocalScheduleFile::Month).data().toString(), QStringLiteral("Март"));

        // One delegate serves both columns. configureEditor() has to be called for a column before
        // createEditor(), because it gives the delegate the choices that column offers.
        ComboBoxDelegate delegate(nullptr, nullptr);
        model.configureEditor(&delegate, LocalScheduleFile::Type);
        // Declared before both editors so that it is destroyed after them. Each editor then leaves
        // its parent when its unique_ptr deletes it, and the parent doesn't delete it a second
        // time.
        QWidget parent;
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), type));
        auto* box = qobject_cast<QComboBox*>(editor.get());
        QVERIFY(box);
        QStringList items;
        for (int item = 0; item < box->count(); ++item)
            items << box->itemText(item);
        QCOMPARE(items, (QStringList{QStringLiteral("полное"), QStringLiteral("инкрементное"),
                                     QStringLiteral("дифференциальное")}));
        // The cell holds "full" while the box lists "полное", so the delegate has to match the
        // stored word to its translated item. Without that match the box would open on the wrong
        // choice.
        delegate.setEditorData(box, type);
        QCOMPARE(box->currentText(), QStringLiteral("полное"));
        // findText() searches the visible, Russian texts and returns 2 here. A text that isn't in
        // the list would give -1 and leave the box with nothing selected.
        box->setCurrentIndex(box->findText(QStringLiteral("дифференциальное")));
        delegate.setModelData(box, &model, type);
        // The two roles part here: editing gives the word the file spells, display gives its
        // translation. Saving the displayed text would put Russian words into the schedule file.
        QCOMPARE(type.data(Qt::EditRole).toString(), QStringLiteral("differential"));
        QCOMPARE(type.data().toString(), QStringLiteral("дифференциальное"));

        // Sets the same delegate up for the encryption column. The first editor still exists, but
        // it is not used after this point.
        model.configureEditor(&delegate, LocalScheduleFile::Crypt);
        const QModelIndex crypt = model.index(0, LocalScheduleFile::Crypt);
        std::unique_ptr<QWidget> cryptEditor(delegate.createEditor(&parent, QStyleOptionViewItem(), crypt));
        auto* cryptBox = qobject_cast<QComboBox*>(cryptEditor.get());
        // "nocrypt" comes first and the names passed to setAlgorithms() follow, so index 1, chosen
        // below, is the first algorithm.
        QCOMPARE(cryptBox->itemText(0), QStringLiteral("без шифрования"));
        QCOMPARE(cryptBox->itemText(1), QStringLiteral("AES-256-CBC"));
        cryptBox->setCurrentIndex(1);
        delegate.setModelData(cryptBox, &model, crypt);
        // The algorithm name has no translation, so what was picked in the box and what is stored
        // are the same text.
        QCOMPARE(crypt.data(Qt::EditRole).toString(), QStringLiteral("AES-256-CBC"));
    }
};

QTEST_MAIN(TestServiceWords)
#include "tst_service_words.moc"
