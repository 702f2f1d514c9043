<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en_US">
<context>
    <name>ArchivesPage</name>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Task ID</source>
        <translation>ID задачи</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Reference ID</source>
        <translation>ID базового архива</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Клиент</translation>
    </message>
    <message>
        <source>Resource type</source>
        <translation>Тип ресурса</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Ресурс</translation>
    </message>
    <message>
        <source>Backup type</source>
        <translation>Тип копирования</translation>
    </message>
    <message>
        <source>Pool</source>
        <translation>Пул</translation>
    </message>
    <message>
        <source>Archive size</source>
        <translation>Размер архива</translation>
    </message>
    <message>
        <source>Snapshot size</source>
        <translation>Размер снимка</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Дата создания</translation>
    </message>
    <message>
        <source>Creation duration</source>
        <translation>Длительность создания</translation>
    </message>
    <message>
        <source>Transmission duration</source>
        <translation>Длительность передачи</translation>
    </message>
    <message>
        <source>Crypt algorithm</source>
        <translation>Алгоритм шифрования</translation>
    </message>
    <message>
        <source>Crypt duration</source>
        <translation>Длительность шифрования</translation>
    </message>
    <message>
        <source>Digitally signed</source>
        <translation>Цифровая подпись</translation>
    </message>
    <message>
        <source>Verification status</source>
        <translation>Статус проверки</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Модуль</translation>
    </message>
    <message>
        <source>&amp;Urgent backup...</source>
        <translation>&amp;Срочное резервное копирование...</translation>
    </message>
    <message>
        <source>&amp;Delete archive</source>
        <translation>&amp;Удалить архив</translation>
    </message>
    <message>
        <source>&amp;Restore archive</source>
        <translation>&amp;Восстановить архив</translation>
    </message>
    <message>
        <source>Module is not supported by this client: </source>
        <translation>Модуль не поддерживается этим клиентом: </translation>
    </message>
    <message>
        <source>Wrong message from Halvane client: </source>
        <translation>Неожиданный ответ службы клиента Halvane: </translation>
    </message>
    <message>
        <source>&amp;Urgent backup</source>
        <translation>&amp;Срочное резервное копирование</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Восстановить</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>&amp;Обновить</translation>
    </message>
    <message>
        <source>&amp;Verify</source>
        <translation>&amp;Проверить</translation>
    </message>
    <message>
        <source>You must provide password to delete operation</source>
        <translation>Для удаления нужно ввести пароль</translation>
    </message>
    <message>
        <source>There is no list of files in this archvie</source>
        <translation>В этом архиве нет списка файлов</translation>
    </message>
    <message>
        <source>You must provide password to start restore operation</source>
        <translation>Для восстановления нужно ввести пароль</translation>
    </message>
    <message>
        <source>There is no reference record ID in repository: </source>
        <translation>В хранилище нет базового архива с ID </translation>
    </message>
    <message>
        <source>You need to select directory where you archive will be restored.

If it&apos;s possible, then archive will be restored directly to the resource.

If you restore incremental or differential archive, the chain of all archives from the last full archive to the last partial archive will be restored here.

You will restore next ID from repository: </source>
        <translation>Выберите каталог, в который будет восстановлен архив.

Если это возможно, архив будет восстановлен непосредственно в ресурс.

При восстановлении инкрементного или дифференциального архива сюда будет восстановлена вся цепочка архивов от последнего полного до выбранного.

Из хранилища будут восстановлены архивы с ID: </translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Вы уверены?</translation>
    </message>
    <message>
        <source>Restore archive with deployment?</source>
        <translation>Восстановить архив с развёртыванием в ресурс?</translation>
    </message>
    <message>
        <source>Can&apos;t send a request to restore the archive: the directory contains or forms &quot;%1&quot;, which separates the fields of the request</source>
        <translation>Невозможно отправить запрос на восстановление архива: путь к каталогу содержит или образует «%1» — разделитель полей запроса</translation>
    </message>
    <message>
        <source>You need to select directory where you archive will be restored</source>
        <translation>Выберите каталог, в который будет восстановлен архив</translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>Can&apos;t find record ID: %1</source>
        <translation>Архив с ID %1 не найден</translation>
    </message>
    <message>
        <source>Delete archive record id %1?</source>
        <translation>Удалить архив с ID %1?</translation>
    </message>
    <message>
        <source>Do you want to verify record id %1?</source>
        <translation>Проверить архив с ID %1?</translation>
    </message>
    <message>
        <source>Please select path to restore some files from repository record ID: </source>
        <translation>Выберите каталог, в который будут восстановлены файлы архива из хранилища. ID архива: </translation>
    </message>
    <message>
        <source>Please select path to restore some files from autonomou archive ID: </source>
        <translation>Выберите каталог, в который будут восстановлены файлы автономного архива. ID архива: </translation>
    </message>
    <message>
        <source>Record ID: %1 has status: %2. Continue?</source>
        <translation>Архив с ID %1 имеет статус «%2». Продолжить?</translation>
    </message>
    <message>
        <source>Can&apos;t find record ID: %1. Continue?</source>
        <translation>Архив с ID %1 не найден. Продолжить?</translation>
    </message>
    <message>
        <source>The archives to restore changed while the restore was being prepared: nothing was sent. Please start the restore again.</source>
        <translation>Архивы для восстановления изменились, пока готовилось восстановление: ничего не отправлено. Начните восстановление заново.</translation>
    </message>
    <message>
        <source>Archives %1 refer to archive %2 and cannot be restored without it</source>
        <translation>Архивы %1 ссылаются на архив %2 и без него не могут быть восстановлены</translation>
    </message>
    <message>
        <source>The archives that refer to archive %1 changed while the deletion was being asked: nothing was sent. Please start the deletion again.</source>
        <translation>Пока шёл вопрос об удалении, изменился список архивов, ссылающихся на архив %1: запрос не отправлен. Начните удаление заново.</translation>
    </message>
    <message>
        <source>Archive %1 is queued for deletion.</source>
        <translation>Удаление архива %1 поставлено в очередь.</translation>
    </message>
    <message>
        <source>Archive %1 was deleted.</source>
        <translation>Архив %1 удалён.</translation>
    </message>
    <message>
        <source>Archive %1 is queued for verification.</source>
        <translation>Проверка архива %1 поставлена в очередь.</translation>
    </message>
    <message>
        <source>The Halvane client service did not take the restore of the chosen files: nothing will be restored.</source>
        <translation>Служба клиента Halvane не приняла восстановление выбранных файлов: ничего не будет восстановлено.</translation>
    </message>
    <message>
        <source>The Halvane client service did not take the restore of the archive: nothing will be restored.</source>
        <translation>Служба клиента Halvane не приняла восстановление архива: ничего не будет восстановлено.</translation>
    </message>
    <message>
        <source>The client service listed no files for archive %1.</source>
        <translation>Список файлов архива %1, полученный от службы клиента, пуст.</translation>
    </message>
</context>
<context>
    <name>BusyDialog</name>
    <message>
        <source>Halvane client manager</source>
        <translation>Менеджер клиента Halvane</translation>
    </message>
    <message>
        <source>Waiting for the Halvane client service to answer...</source>
        <translation>Ожидание ответа службы клиента Halvane...</translation>
    </message>
</context>
<context>
    <name>DataSizeText</name>
    <message>
        <source>Size in bytes: %1</source>
        <translation>Размер в байтах: %1</translation>
    </message>
    <message>
        <source>KiB</source>
        <translation>КиБ</translation>
    </message>
    <message>
        <source>MiB</source>
        <translation>МиБ</translation>
    </message>
    <message>
        <source>GiB</source>
        <translation>ГиБ</translation>
    </message>
    <message>
        <source>TiB</source>
        <translation>ТиБ</translation>
    </message>
    <message>
        <source>PiB</source>
        <translation>ПиБ</translation>
    </message>
    <message>
        <source>EiB</source>
        <translation>ЭиБ</translation>
    </message>
</context>
<context>
    <name>DialogFileSelector</name>
    <message>
        <source>Select file or catalog</source>
        <translation>Выбор файла или каталога</translation>
    </message>
    <message>
        <source>Create dir...</source>
        <translation>Создать каталог...</translation>
    </message>
    <message>
        <source>&amp;Add dir</source>
        <translation>&amp;Добавить каталог</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Переименовать</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>Directories of this computer</source>
        <translation>Каталоги этого компьютера</translation>
    </message>
</context>
<context>
    <name>DialogFileSelectorLocal</name>
    <message>
        <source>Select file or catalog</source>
        <translation>Выбор файла или каталога</translation>
    </message>
    <message>
        <source>It looks like Halvane server process doesn&apos;s work now. Unable to send message to server&apos;s process</source>
        <translation>Похоже, служба клиента Halvane сейчас не работает: не удалось отправить ей сообщение.</translation>
    </message>
    <message>
        <source>The client could not list this directory: </source>
        <translation>Служба клиента не смогла получить содержимое этого каталога: </translation>
    </message>
    <message>
        <source>This path cannot be listed: it contains or forms &quot;%1&quot;, which Halvane client reads as a separator of the request: </source>
        <translation>Содержимое этого пути нельзя запросить: он содержит или образует «%1», который служба клиента Halvane считает разделителем полей запроса: </translation>
    </message>
</context>
<context>
    <name>DialogInfo</name>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
</context>
<context>
    <name>DialogYesNo</name>
    <message>
        <source>Are you sure?</source>
        <translation>Вы уверены?</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
</context>
<context>
    <name>Dialog_About</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Halvane client manager</source>
        <translation>Менеджер клиента Halvane</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Версия: %1</translation>
    </message>
    <message>
        <source>Support: support@halvane.example</source>
        <translation>Поддержка: support@halvane.example</translation>
    </message>
    <message>
        <source>© Halvane developers</source>
        <translation>© Разработчики Halvane</translation>
    </message>
    <message>
        <source>Author: the Halvane client team</source>
        <translation>Автор: команда клиента Halvane</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;EULA.html&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;End user license&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;EULA.html&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;Лицензионное соглашение с конечным пользователем&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>The end user license is not installed: %1</source>
        <translation>Лицензионное соглашение с конечным пользователем не установлено: %1</translation>
    </message>
    <message>
        <source>No program could be started to show the end user license: %1</source>
        <translation>Не удалось запустить программу для просмотра лицензионного соглашения с конечным пользователем: %1</translation>
    </message>
</context>
<context>
    <name>Dialog_Change_Password</name>
    <message>
        <source>Change current password</source>
        <translation>Смена текущего пароля</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Текущий пароль</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Новый пароль</translation>
    </message>
    <message>
        <source>Repeat new password</source>
        <translation>Повторите новый пароль</translation>
    </message>
    <message>
        <source>Show passwords</source>
        <translation>Показать пароли</translation>
    </message>
    <message>
        <source>Create master key</source>
        <translation>Создать мастер-ключ</translation>
    </message>
    <message>
        <source>Create key pair for digital signature</source>
        <translation>Создать пару ключей для цифровой подписи</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to send message to client&apos;s process</source>
        <translation>Похоже, служба клиента Halvane сейчас не работает: не удалось отправить ей сообщение.</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to recieve message from client&apos;s process</source>
        <translation>Похоже, служба клиента Halvane сейчас не работает: не удалось получить от неё ответ.</translation>
    </message>
    <message>
        <source>You can`t change current password: incorrect password limit exceeded</source>
        <translation>Сменить пароль нельзя: превышено допустимое число попыток ввода неверного пароля</translation>
    </message>
    <message>
        <source>You inputed incorrect value for a new password. Current password can`t be changed</source>
        <translation>Новый пароль задан неверно. Текущий пароль не изменён</translation>
    </message>
    <message>
        <source>The password could not be hashed: the system&apos;s MD5-crypt is not available</source>
        <translation>Не удалось вычислить хеш пароля: системная функция MD5-crypt недоступна</translation>
    </message>
    <message>
        <source>Can&apos;t write master key: </source>
        <translation>Не удалось записать мастер-ключ: </translation>
    </message>
    <message>
        <source>Can&apos;t create digital signature key pair: there is no master key</source>
        <translation>Не удалось создать пару ключей цифровой подписи: нет мастер-ключа</translation>
    </message>
    <message>
        <source>Can&apos;t create new secret key</source>
        <translation>Не удалось создать новый секретный ключ</translation>
    </message>
    <message>
        <source>Can&apos;t create new public key</source>
        <translation>Не удалось создать новый открытый ключ</translation>
    </message>
    <message>
        <source>This password cannot protect a digital signature key pair. Please choose another password.</source>
        <translation>Этот пароль не может защитить пару ключей цифровой подписи. Выберите другой пароль.</translation>
    </message>
    <message numerus="yes">
        <source>You inputed current password incorrectly. Current password can`t be changed. You have only %n more chance(s) to input correct password</source>
        <translation>
            <numerusform>Текущий пароль введён неверно, пароль не изменён. Осталась %n попытка ввести правильный пароль</numerusform>
            <numerusform>Текущий пароль введён неверно, пароль не изменён. Осталось %n попытки ввести правильный пароль</numerusform>
            <numerusform>Текущий пароль введён неверно, пароль не изменён. Осталось %n попыток ввести правильный пароль</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Dialog_Client_Rules_in_GS_Add</name>
    <message>
        <source>Request: add new rule in global schedule</source>
        <translation>Запрос: добавить новое правило в глобальное расписание</translation>
    </message>
    <message>
        <source>Rule name</source>
        <translation>Имя правила</translation>
    </message>
    <message>
        <source>Resource type</source>
        <translation>Тип ресурса</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Ресурс</translation>
    </message>
    <message>
        <source>Backup type</source>
        <translation>Тип копирования</translation>
    </message>
    <message>
        <source>Crypt</source>
        <translation>Шифрование</translation>
    </message>
    <message>
        <source>Desired period</source>
        <translation>Желаемая периодичность</translation>
    </message>
    <message>
        <source>Desired backup time</source>
        <translation>Желаемое время копирования</translation>
    </message>
    <message>
        <source>Desired start period</source>
        <translation>Желаемое начало действия</translation>
    </message>
    <message>
        <source>Desired end period</source>
        <translation>Желаемое окончание действия</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Комментарии:</translation>
    </message>
    <message>
        <source>Can&apos;t create rule with simbols in name: &apos; &quot;</source>
        <translation>Имя правила не должно содержать символы: &apos; &quot;</translation>
    </message>
    <message>
        <source>The request is too long to send to Halvane client: it takes %1 bytes, at most %2 fit in one message. Please shorten the comments.</source>
        <translation>Запрос слишком длинный для отправки службе клиента Halvane: его размер %1 байт, а в одно сообщение помещается не более %2. Сократите комментарии.</translation>
    </message>
    <message>
        <source>It&apos;s look like Halvane client process doesn&apos;s work now. Unable to send message to client&apos;s process</source>
        <translation>Похоже, служба клиента Halvane сейчас не работает: не удалось отправить ей сообщение.</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to send message to client&apos;s process</source>
        <translation>Похоже, служба клиента Halvane сейчас не работает: не удалось отправить ей сообщение.</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to recieve message from client&apos;s process</source>
        <translation>Похоже, служба клиента Halvane сейчас не работает: не удалось получить от неё ответ.</translation>
    </message>
    <message>
        <source>Can&apos;t send a request to add rule with empty rule&apos;s name</source>
        <translation>Нельзя отправить запрос на добавление правила без имени</translation>
    </message>
    <message>
        <source>Can&apos;t send a request to add rule with empty resource</source>
        <translation>Нельзя отправить запрос на добавление правила без ресурса</translation>
    </message>
    <message>
        <source>The comments cannot carry these characters, so they are left out: %1
The comments will be sent as:

%2

Send the request with the comments like this?</source>
        <translation>Комментарии не могут содержать эти символы, поэтому они будут удалены: %1
Комментарии будут отправлены так:

%2

Отправить запрос с такими комментариями?</translation>
    </message>
</context>
<context>
    <name>Dialog_Get_Password</name>
    <message>
        <source>Get your password</source>
        <translation>Ввод пароля</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Показать пароль</translation>
    </message>
    <message>
        <source>The password could not be hashed: the system&apos;s MD5-crypt is not available</source>
        <translation>Не удалось вычислить хеш пароля: системная функция MD5-crypt недоступна</translation>
    </message>
</context>
<context>
    <name>Dialog_List_Files</name>
    <message>
        <source>&amp;Select all</source>
        <translation>&amp;Выбрать все</translation>
    </message>
    <message>
        <source>&amp;Clear all</source>
        <translation>&amp;Снять выбор</translation>
    </message>
</context>
<context>
    <name>Dialog_Module_Selector</name>
    <message>
        <source>Select</source>
        <translation>Выбор</translation>
    </message>
    <message>
        <source>Select </source>
        <translation>Выбор: </translation>
    </message>
    <message>
        <source>It looks like Halvane client doesn&apos;s work now. Unable to send message to Halvane client</source>
        <translation>Похоже, служба клиента Halvane сейчас не работает: не удалось отправить ей сообщение.</translation>
    </message>
    <message>
        <source>It looks like Halvane client doesn&apos;s work now. Unable to recieve message from Halvane client</source>
        <translation>Похоже, служба клиента Halvane сейчас не работает: не удалось получить от неё ответ.</translation>
    </message>
    <message>
        <source>There is no any %1 resource at this client</source>
        <translation>На этом клиенте нет ресурсов модуля «%1»</translation>
    </message>
</context>
<context>
    <name>Dialog_Password_Generator</name>
    <message>
        <source>First time password generator</source>
        <translation>Создание первого пароля</translation>
    </message>
    <message>
        <source>Please specify the password for operations with Halvane server for this client</source>
        <translation>Задайте пароль этого клиента для операций с сервером Halvane</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Repeat:</source>
        <translation>Повтор:</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Показать пароль</translation>
    </message>
    <message>
        <source>Create master key</source>
        <translation>Создать мастер-ключ</translation>
    </message>
    <message>
        <source>Create key pair for digital signature</source>
        <translation>Создать пару ключей для цифровой подписи</translation>
    </message>
    <message>
        <source>The password could not be hashed: the system&apos;s MD5-crypt is not available</source>
        <translation>Не удалось вычислить хеш пароля: системная функция MD5-crypt недоступна</translation>
    </message>
    <message>
        <source>Can&apos;t write master key: </source>
        <translation>Не удалось записать мастер-ключ: </translation>
    </message>
    <message>
        <source>Can&apos;t create new secret key</source>
        <translation>Не удалось создать новый секретный ключ</translation>
    </message>
    <message>
        <source>Can&apos;t create new public key</source>
        <translation>Не удалось создать новый открытый ключ</translation>
    </message>
    <message>
        <source>This password cannot protect a digital signature key pair. Please choose another password.</source>
        <translation>Этот пароль не может защитить пару ключей цифровой подписи. Выберите другой пароль.</translation>
    </message>
</context>
<context>
    <name>Dialog_Search_Pattern</name>
    <message>
        <source>Search filename</source>
        <translation>Поиск по имени файла</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>С учётом регистра</translation>
    </message>
</context>
<context>
    <name>Dialog_Urgent_Backup</name>
    <message>
        <source>Urgent backup</source>
        <translation>Срочное резервное копирование</translation>
    </message>
    <message>
        <source>Resource type</source>
        <translation>Тип ресурса</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Ресурс</translation>
    </message>
    <message>
        <source>Crypt</source>
        <translation>Шифрование</translation>
    </message>
    <message>
        <source>Archiving</source>
        <translation>Архивация (с удалением ресурса)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Current resource will be removed from the host after the urgent backup task is completed.</source>
        <translation>После завершения срочного резервного копирования ресурс будет удалён с этого компьютера.</translation>
    </message>
    <message>
        <source>Can&apos;t send a request to create an urgent backup: the resource contains or forms &quot;%1&quot;, which separates the fields of the request</source>
        <translation>Невозможно отправить запрос на срочное резервное копирование: ресурс содержит или образует «%1» — разделитель полей запроса</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to send message to client&apos;s process</source>
        <translation>Похоже, служба клиента Halvane сейчас не работает: не удалось отправить ей сообщение.</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to recieve message from client&apos;s process</source>
        <translation>Похоже, служба клиента Halvane сейчас не работает: не удалось получить от неё ответ.</translation>
    </message>
    <message>
        <source>Can&apos;t send a request to create an urgent backup for empty resource</source>
        <translation>Нельзя отправить запрос на срочное резервное копирование без ресурса</translation>
    </message>
    <message>
        <source>Can&apos;t send a request to create an urgent backup with empty module_system_name</source>
        <translation>Нельзя отправить запрос на срочное резервное копирование: у модуля нет системного имени</translation>
    </message>
</context>
<context>
    <name>Dialog_Wait_File_List</name>
    <message>
        <source>Waiting for the list of files</source>
        <translation>Ожидание списка файлов</translation>
    </message>
    <message>
        <source>The client service is listing the files of archive ID: %1</source>
        <translation>Служба клиента составляет список файлов архива с ID %1</translation>
    </message>
    <message>
        <source>Waiting for %1:%2</source>
        <translation>Ожидание: %1:%2</translation>
    </message>
    <message>
        <source>Receiving the list of files of archive ID: %1</source>
        <translation>Получение списка файлов архива с ID %1</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB</source>
        <translation>%1 МиБ из %2 МиБ</translation>
    </message>
</context>
<context>
    <name>Dialog_list_files</name>
    <message>
        <source>List files of archive</source>
        <translation>Список файлов архива</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Поиск...</translation>
    </message>
    <message>
        <source>Restore...</source>
        <translation>Восстановить...</translation>
    </message>
</context>
<context>
    <name>Error_Dialog</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Error:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Ошибка:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Error message</source>
        <translation>Сообщение об ошибке</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Показать подробности</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Скрыть подробности</translation>
    </message>
</context>
<context>
    <name>KeyMaterialSteps</name>
    <message>
        <source>There is old master key. Do you want to drop it and create new master key?</source>
        <translation>Мастер-ключ уже существует. Удалить его и создать новый мастер-ключ?</translation>
    </message>
</context>
<context>
    <name>LocalFilePage</name>
    <message>
        <source>Write the file without a copy of what it holds now?</source>
        <translation>Записать файл, не сохранив его прежнюю версию?</translation>
    </message>
    <message>
        <source>Can&apos;t write: </source>
        <translation>Не удалось записать: </translation>
    </message>
    <message>
        <source>Can&apos;t open: </source>
        <translation>Не удалось открыть: </translation>
    </message>
    <message>
        <source>The file holds what it held before.</source>
        <translation>Файл содержит то же, что и прежде.</translation>
    </message>
    <message>
        <source>The file holds what it held before; its copy is %1.</source>
        <translation>Файл содержит то же, что и прежде; его прежняя версия — %1.</translation>
    </message>
    <message>
        <source>What the file held before could not be put back (%1).</source>
        <translation>Прежнее содержимое файла вернуть не удалось (%1).</translation>
    </message>
    <message>
        <source>There is no copy of it.</source>
        <translation>Прежняя версия файла не сохранена.</translation>
    </message>
    <message>
        <source>Its copy is %1.</source>
        <translation>Прежняя версия файла — %1.</translation>
    </message>
    <message>
        <source>%1 could not be read whole (it is larger than %2 MiB, is not a plain file, or reading it failed): saving it would leave out what was not read.</source>
        <translation>Файл %1 не удалось прочитать целиком (он больше %2 МиБ, не является обычным файлом или чтение не удалось): при сохранении пропало бы то, что не прочитано.</translation>
    </message>
    <message>
        <source>Only its beginning is shown, and it is not saved.</source>
        <translation>Показано только его начало, и он не сохраняется.</translation>
    </message>
    <message>
        <source>%1 was changed on disk while it was being saved, by another save or by hand. Saving writes your changes over that change; the copy of the file keeps it.</source>
        <translation>Файл %1 изменился на диске во время сохранения — другим сохранением или вручную. При сохранении ваши изменения будут записаны поверх этого изменения; его сохранит прежняя версия файла.</translation>
    </message>
    <message>
        <source>Save your changes over it?</source>
        <translation>Записать ваши изменения поверх него?</translation>
    </message>
    <message>
        <source>Another save of a file in %1 did not end in time. Nothing was written; try again in a moment.</source>
        <translation>Другое сохранение файла в %1 не завершилось вовремя. Ничего не записано; повторите попытку чуть позже.</translation>
    </message>
    <message>
        <source>Can&apos;t read %1 whole, so what it holds now cannot be kept. Nothing was written.</source>
        <translation>Невозможно прочитать %1 целиком, поэтому его нынешнее содержимое нельзя сохранить. Ничего не записано.</translation>
    </message>
    <message>
        <source>%1 was removed while it was being saved, by another program or by hand. Saving makes it again with your changes.</source>
        <translation>Файл %1 был удалён во время сохранения — другой программой или вручную. При сохранении он будет создан заново с вашими изменениями.</translation>
    </message>
    <message>
        <source>Save your changes?</source>
        <translation>Сохранить ваши изменения?</translation>
    </message>
</context>
<context>
    <name>LocalScheduleFile</name>
    <message>
        <source>Resource type</source>
        <translation>Тип ресурса</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Минута</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Day of month</source>
        <translation>День месяца</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>Day of week</source>
        <translation>День недели</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Ресурс</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип копирования</translation>
    </message>
    <message>
        <source>Crypt</source>
        <translation>Шифрование</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Скрипт</translation>
    </message>
    <message>
        <source>Name of rule</source>
        <translation>Имя правила</translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; is empty.</source>
        <translation>Правило %1: поле «%2» пусто.</translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; holds a line break.</source>
        <translation>Правило %1: поле «%2» содержит перевод строки.</translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; holds a double quote.</source>
        <translation>Правило %1: поле «%2» содержит двойную кавычку.</translation>
    </message>
    <message>
        <source>Rule %1 is too long to be written.</source>
        <translation>Правило %1 слишком длинное для записи.</translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; holds white space that would not read back as it is.</source>
        <translation>Правило %1: поле «%2» содержит пробельные символы, которые не прочитаются так, как записаны.</translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; holds &quot;%20&quot;, which would read back as a space.</source>
        <translation>Правило %1: поле «%2» содержит «%20», который прочитается как пробел.</translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; begins with &quot;#&quot;, which would make the rule a comment.</source>
        <translation>Правило %1: поле «%2» начинается с «#», и правило стало бы комментарием.</translation>
    </message>
</context>
<context>
    <name>LocalSchedulePage</name>
    <message>
        <source>Resource type</source>
        <translation>Тип ресурса</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Минута</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Day of month</source>
        <translation>День месяца</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>Day of week</source>
        <translation>День недели</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Ресурс</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип копирования</translation>
    </message>
    <message>
        <source>Crypt</source>
        <translation>Шифрование</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Скрипт</translation>
    </message>
    <message>
        <source>Name of rule</source>
        <translation>Имя правила</translation>
    </message>
    <message>
        <source>&amp;Add rule...</source>
        <translation>&amp;Добавить правило...</translation>
    </message>
    <message>
        <source>&amp;Delete rule</source>
        <translation>&amp;Удалить правило</translation>
    </message>
    <message>
        <source>&amp;Save local schedule</source>
        <translation>&amp;Сохранить локальное расписание</translation>
    </message>
    <message>
        <source>Can&apos;t open: </source>
        <translation>Не удалось открыть: </translation>
    </message>
    <message>
        <source>Save local schedule?</source>
        <translation>Сохранить локальное расписание?</translation>
    </message>
    <message>
        <source>The local schedule file was changed on disk after it was shown. Saving writes the table over that change; the copy of the file keeps it.</source>
        <translation>Файл локального расписания изменился на диске после того, как был показан. Сохранение запишет таблицу поверх этого изменения; прежняя версия файла его сохранит.</translation>
    </message>
    <message>
        <source>The local schedule is not saved.</source>
        <translation>Локальное расписание не сохранено.</translation>
    </message>
    <message>
        <source>Can&apos;t make copy of local schedule file: </source>
        <translation>Не удалось сохранить прежнюю версию файла локального расписания: </translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>&amp;Обновить</translation>
    </message>
    <message>
        <source>Delete rule?</source>
        <translation>Удалить правило?</translation>
    </message>
    <message>
        <source>Drop the changes of the local schedule that are not saved?</source>
        <translation>Отменить несохранённые изменения локального расписания?</translation>
    </message>
    <message>
        <source>A rule you changed was read from bytes that are not UTF-8 text (shown as �). Saving writes it as it is shown; the backup copy keeps the bytes it had. Write the file anyway?</source>
        <translation>Изменённое вами правило было прочитано из байтов, не являющихся текстом UTF-8 (показаны как �). При сохранении оно будет записано так, как показано; прежние байты сохранит прежняя версия файла. Всё равно записать файл?</translation>
    </message>
    <message>
        <source>The local schedule file %1 does not exist yet. Add rules here and save: the file is made, with its usual header, where its directory can be written.</source>
        <translation>Файла локального расписания %1 пока нет. Добавьте здесь правила и сохраните: файл будет создан со стандартным заголовком, если в его каталог можно записывать.</translation>
    </message>
    <message>
        <source>The local schedule file %1 holds no rules. Add rules here and save: they are written to it.</source>
        <translation>В файле локального расписания %1 нет правил. Добавьте здесь правила и сохраните: они будут записаны в этот файл.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Halvane client manager</source>
        <translation>Менеджер клиента Halvane</translation>
    </message>
    <message>
        <source>Archives</source>
        <translation>Архивы</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Расписание</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Задачи</translation>
    </message>
    <message>
        <source>Local Schedule</source>
        <translation>Локальное расписание</translation>
    </message>
    <message>
        <source>Local Restrictions</source>
        <translation>Локальные ограничения</translation>
    </message>
    <message>
        <source>It looks like Halvane client doesn&apos;t work on this host. Unable to open mutex_hvc: </source>
        <translation>Похоже, служба клиента Halvane не запущена на этом компьютере. Не удалось открыть блокировку обмена (mutex_hvc): </translation>
    </message>
    <message>
        <source>Do you want to exit?</source>
        <translation>Выйти из программы?</translation>
    </message>
    <message>
        <source>Autonomous mode</source>
        <translation>Автономный режим</translation>
    </message>
    <message>
        <source>Client-server mode</source>
        <translation>Режим клиент-сервер</translation>
    </message>
    <message>
        <source>&amp;Config</source>
        <translation>&amp;Настройки</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>&amp;Action</source>
        <translation>&amp;Действия</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;Change password...</source>
        <translation>&amp;Сменить пароль...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Ru</source>
        <translation>&amp;Русский</translation>
    </message>
    <message>
        <source>&amp;Eng</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Восстановить</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>&amp;Verify</source>
        <translation>&amp;Проверить</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>&amp;Обновить</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;О программе...</translation>
    </message>
    <message>
        <source>The Halvane client service cannot reach the backup server; the window keeps trying.</source>
        <translation>Служба клиента Halvane не может связаться с сервером резервного копирования; попытки продолжаются.</translation>
    </message>
    <message>
        <source>The Halvane client service does not answer; the window keeps trying.</source>
        <translation>Служба клиента Halvane не отвечает; попытки продолжаются.</translation>
    </message>
    <message>
        <source>Waiting for the Halvane client service to send the list...</source>
        <translation>Ожидание списка от службы клиента Halvane...</translation>
    </message>
    <message>
        <source>%1. Storage capacity: %2 Gb used: %3%</source>
        <translation>%1. Ёмкость хранилища: %2 ГиБ, занято: %3 %</translation>
    </message>
    <message>
        <source>Tasks started in this window are still running (%1). Keep watching them from the system tray, to be told when each one ends?</source>
        <translation>Задачи, запущенные в этом окне, ещё выполняются (%1). Продолжить следить за ними из области уведомлений, чтобы узнать, когда каждая из них завершится?</translation>
    </message>
    <message>
        <source>The Halvane client service answers.</source>
        <translation>Служба клиента Halvane отвечает.</translation>
    </message>
    <message>
        <source>The Halvane client service does not answer.</source>
        <translation>Служба клиента Halvane не отвечает.</translation>
    </message>
    <message>
        <source>Tasks started here and still running: %1</source>
        <translation>Запущенных здесь и ещё не завершённых задач: %1</translation>
    </message>
    <message>
        <source>No task started here is running.</source>
        <translation>Ни одна из запущенных здесь задач не выполняется.</translation>
    </message>
    <message>
        <source>&amp;Hide window</source>
        <translation>&amp;Скрыть окно</translation>
    </message>
    <message>
        <source>&amp;Show window</source>
        <translation>&amp;Показать окно</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>Please check that the Halvane client service is installed on this host and running. When it starts, it creates the exchange lock %1 (the file %2), without which the manager cannot talk to it. The manager ends now; start it again once the service runs.</source>
        <translation>Проверьте, что служба клиента Halvane установлена на этом компьютере и запущена. При запуске она создаёт блокировку обмена %1 (файл %2), без которой менеджер не может с ней связаться. Сейчас менеджер завершит работу; запустите его снова, когда служба будет работать.</translation>
    </message>
</context>
<context>
    <name>MessageBar</name>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Скрыть подробности</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Показать подробности</translation>
    </message>
    <message>
        <source>Close the message</source>
        <translation>Закрыть сообщение</translation>
    </message>
</context>
<context>
    <name>RestrictionListFile</name>
    <message>
        <source>Restriction %1 holds a line break.</source>
        <translation>Ограничение %1 содержит перевод строки.</translation>
    </message>
    <message>
        <source>Restriction %1 is too long to be written.</source>
        <translation>Ограничение %1 слишком длинное для записи.</translation>
    </message>
    <message>
        <source>Restriction %1 is made of blanks only, which would read as no restriction.</source>
        <translation>Ограничение %1 состоит только из пробелов и при чтении пропало бы.</translation>
    </message>
    <message>
        <source>Restriction %1 begins with &quot;#&quot;, which would read as a comment.</source>
        <translation>Ограничение %1 начинается с «#» и было бы прочитано как комментарий.</translation>
    </message>
    <message>
        <source>Restriction %1 has blanks at its ends, several in a row or tabs, which would not read back as they are.</source>
        <translation>Ограничение %1 содержит пробелы по краям, несколько пробелов подряд или табуляцию, которые не прочитались бы так, как записаны.</translation>
    </message>
</context>
<context>
    <name>RestrictionsPage</name>
    <message>
        <source>Block device</source>
        <translation>Блочное устройство</translation>
    </message>
    <message>
        <source>File system</source>
        <translation>Файловая система</translation>
    </message>
    <message>
        <source>&amp;Add restriction...</source>
        <translation>&amp;Добавить ограничение...</translation>
    </message>
    <message>
        <source>&amp;Delete restriction</source>
        <translation>&amp;Удалить ограничение</translation>
    </message>
    <message>
        <source>&amp;Save restrictions</source>
        <translation>&amp;Сохранить ограничения</translation>
    </message>
    <message>
        <source>Empty restriction_list_filename</source>
        <translation>У списка ограничений нет имени файла</translation>
    </message>
    <message>
        <source>Can&apos;t open: </source>
        <translation>Не удалось открыть: </translation>
    </message>
    <message>
        <source>Save local restricrion list?</source>
        <translation>Сохранить локальный список ограничений?</translation>
    </message>
    <message>
        <source>The restriction list file was changed on disk after it was shown. Saving writes the list over that change; the copy of the file keeps it.</source>
        <translation>Файл списка ограничений изменился на диске после того, как был показан. Сохранение запишет список поверх этого изменения; прежняя версия файла его сохранит.</translation>
    </message>
    <message>
        <source>The restriction list is not saved.</source>
        <translation>Список ограничений не сохранён.</translation>
    </message>
    <message>
        <source>Can&apos;t make copy of local restriction list file: </source>
        <translation>Не удалось сохранить прежнюю версию файла локального списка ограничений: </translation>
    </message>
    <message>
        <source>The client service has not named its modules yet, so these restrictions belong to no list. They are kept here until it does.</source>
        <translation>Служба клиента ещё не сообщила свои модули, поэтому эти ограничения не относятся ни к одному списку. Они останутся здесь, пока модули не станут известны.</translation>
    </message>
    <message>
        <source>Local restrictions</source>
        <translation>Локальные ограничения</translation>
    </message>
    <message>
        <source>These restrictions were added before the modules were known. Add them to the list of which module?</source>
        <translation>Эти ограничения добавлены до того, как стали известны модули. В список какого модуля их добавить?</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Delete restriction?</source>
        <translation>Удалить ограничение?</translation>
    </message>
    <message>
        <source>Drop the changes of the restriction list that are not saved?</source>
        <translation>Отменить несохранённые изменения списка ограничений?</translation>
    </message>
    <message>
        <source>An entry you changed was read from bytes that are not UTF-8 text (shown as �). Saving writes it as it is shown; the backup copy keeps the bytes it had. Write the file anyway?</source>
        <translation>Изменённая вами запись была прочитана из байтов, не являющихся текстом UTF-8 (показаны как �). При сохранении она будет записана так, как показана; прежние байты сохранит прежняя версия файла. Всё равно записать файл?</translation>
    </message>
</context>
<context>
    <name>SchedulePage</name>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Rule name</source>
        <translation>Имя правила</translation>
    </message>
    <message>
        <source>Storage
 capacity, GB</source>
        <translation>Ёмкость
хранилища, ГБ</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Мин</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Day of
 month</source>
        <translation>День
месяца</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>Day of
 week</source>
        <translation>День
недели</translation>
    </message>
    <message>
        <source>Validity
 start period</source>
        <translation>Начало
действия</translation>
    </message>
    <message>
        <source>Validity
 end period</source>
        <translation>Окончание
действия</translation>
    </message>
    <message>
        <source>Resource
 type</source>
        <translation>Тип
ресурса</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Ресурс</translation>
    </message>
    <message>
        <source>Backup type</source>
        <translation>Тип копирования</translation>
    </message>
    <message>
        <source>Crypto</source>
        <translation>Шифрование</translation>
    </message>
    <message>
        <source>Status of rule</source>
        <translation>Статус правила</translation>
    </message>
    <message>
        <source>&amp;Add rule...</source>
        <translation>&amp;Добавить правило...</translation>
    </message>
    <message>
        <source>&amp;Delete rule</source>
        <translation>&amp;Удалить правило</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>&amp;Обновить</translation>
    </message>
    <message>
        <source>The rule is no longer in the global schedule, nothing was deleted. Rule id: </source>
        <translation>Правила больше нет в глобальном расписании, ничего не удалено. ID правила: </translation>
    </message>
    <message>
        <source>Delete rule id %1?</source>
        <translation>Удалить правило с ID %1?</translation>
    </message>
</context>
<context>
    <name>ServiceOperations</name>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to send message to client&apos;s process</source>
        <translation>Похоже, служба клиента Halvane сейчас не работает: не удалось отправить ей сообщение.</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to recieve message from client&apos;s process</source>
        <translation>Похоже, служба клиента Halvane сейчас не работает: не удалось получить от неё ответ.</translation>
    </message>
    <message>
        <source>Try to open message queues to communicate with Halvane client. It looks like Halvane clients doesn&apos;t work on this host. </source>
        <translation>Не удалось открыть очереди сообщений для связи со службой клиента Halvane. Похоже, служба клиента Halvane не запущена на этом компьютере. </translation>
    </message>
    <message>
        <source>There is no connection to Halvane client process</source>
        <translation>Нет соединения со службой клиента Halvane</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now or doesn&apos;t read messages from HVC</source>
        <translation>Похоже, служба клиента Halvane сейчас не работает или не читает сообщения менеджера клиента (hvc)</translation>
    </message>
    <message>
        <source>MainWindow::hello_daemon: </source>
        <translation>MainWindow::hello_daemon: </translation>
    </message>
    <message>
        <source>Wrong hvc version, please upgrade to: </source>
        <translation>Неподходящая версия менеджера клиента (hvc), обновите его до версии: </translation>
    </message>
    <message>
        <source>It looks like we can&apos;t connect to Halvane server...</source>
        <translation>Похоже, не удаётся подключиться к серверу Halvane...</translation>
    </message>
    <message>
        <source>Waiting for the Halvane client service to finish the refresh under way...</source>
        <translation>Ожидание, пока служба клиента Halvane закончит текущее обновление...</translation>
    </message>
    <message>
        <source>Exchange lock</source>
        <translation>Блокировка обмена</translation>
    </message>
    <message>
        <source>The Halvane client service is still sending the list of files that was cancelled. Waiting until it has finished...</source>
        <translation>Служба клиента Halvane ещё передаёт отменённый список файлов. Ожидание окончания передачи...</translation>
    </message>
    <message>
        <source>The exchange lock of the Halvane client is in use by another Halvane client manager or by the Halvane client service. Waiting until it is free...</source>
        <translation>Блокировка обмена клиента Halvane занята другим менеджером клиента Halvane или службой клиента Halvane. Ожидание её освобождения...</translation>
    </message>
    <message>
        <source>If the program that holds it has ended, the lock is never released: stop the Halvane client service, remove %1 and start the service again.</source>
        <translation>Если программа, которая её заняла, завершилась, блокировка не освободится никогда: остановите службу клиента Halvane, удалите %1 и снова запустите службу.</translation>
    </message>
    <message>
        <source>The exchange lock was left held by a Halvane client manager that has ended (process %1), so nobody will ever release it.</source>
        <translation>Блокировку обмена оставил занятой завершившийся менеджер клиента Halvane (процесс %1), и никто её уже не освободит.</translation>
    </message>
    <message>
        <source>Release it, so that this manager, the others and the Halvane client service can go on?</source>
        <translation>Освободить её, чтобы этот менеджер, остальные и служба клиента Halvane могли продолжить работу?</translation>
    </message>
    <message>
        <source>The Halvane client service is still answering a request that was given up. Waiting until it has finished...</source>
        <translation>Служба клиента Halvane ещё отвечает на запрос, ожидание ответа на который было прекращено. Ожидание её завершения...</translation>
    </message>
    <message>
        <source>The request was sent; its answer was not awaited.</source>
        <translation>Запрос отправлен; его ответ не ожидался.</translation>
    </message>
    <message>
        <source>The Halvane client service began its answer but did not send the rest of it in time.</source>
        <translation>Служба клиента Halvane начала отвечать, но не прислала остаток ответа вовремя.</translation>
    </message>
    <message>
        <source>The Halvane client service sent an answer that cannot be read: it is cut short, is not what was asked for, or is longer than the manager takes.</source>
        <translation>Служба клиента Halvane прислала ответ, который невозможно прочитать: он оборван, не соответствует запросу или длиннее, чем принимает менеджер.</translation>
    </message>
</context>
<context>
    <name>ServiceWords</name>
    <message>
        <source>Not Verified</source>
        <translation>Не проверен</translation>
    </message>
    <message>
        <source>Verification failed</source>
        <translation>Проверка не пройдена</translation>
    </message>
    <message>
        <source>Verified</source>
        <translation>Проверен</translation>
    </message>
    <message>
        <source>Unreliable</source>
        <translation>Ненадёжен</translation>
    </message>
    <message>
        <source>Mistrusted</source>
        <translation>Не доверен</translation>
    </message>
    <message>
        <source>Trusted</source>
        <translation>Доверен</translation>
    </message>
    <message>
        <source>Broken chain</source>
        <translation>Цепочка нарушена</translation>
    </message>
    <message>
        <source>Wrong status</source>
        <translation>Неверный статус</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Новая</translation>
    </message>
    <message>
        <source>Assigned</source>
        <translation>Назначена</translation>
    </message>
    <message>
        <source>At_Client</source>
        <translation>На клиенте</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>Проверена</translation>
    </message>
    <message>
        <source>Execution</source>
        <translation>Выполняется</translation>
    </message>
    <message>
        <source>Transmission</source>
        <translation>Передача данных</translation>
    </message>
    <message>
        <source>Start_Transfer</source>
        <translation>Начало передачи</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Выполнена</translation>
    </message>
    <message>
        <source>Broken</source>
        <translation>Прервана</translation>
    </message>
    <message>
        <source>Killed</source>
        <translation>Принудительно завершена</translation>
    </message>
    <message>
        <source>Suspended</source>
        <translation>Приостановлена</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Restarted</source>
        <translation>Перезапущена</translation>
    </message>
    <message>
        <source>Autonomous backup</source>
        <translation>Автономное резервное копирование</translation>
    </message>
    <message>
        <source>Autonomous restore</source>
        <translation>Автономное восстановление</translation>
    </message>
    <message>
        <source>Granular autonomous restore</source>
        <translation>Выборочное автономное восстановление</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удаление</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Неизвестный тип</translation>
    </message>
    <message>
        <source>backup</source>
        <translation>резервное копирование</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>восстановление</translation>
    </message>
    <message>
        <source>restore without deployment</source>
        <translation>восстановление без развёртывания</translation>
    </message>
    <message>
        <source>verification</source>
        <translation>проверка</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>удаление</translation>
    </message>
    <message>
        <source>full</source>
        <translation>полное</translation>
    </message>
    <message>
        <source>incremental</source>
        <translation>инкрементное</translation>
    </message>
    <message>
        <source>differential</source>
        <translation>дифференциальное</translation>
    </message>
    <message>
        <source>wait</source>
        <translation>ожидает</translation>
    </message>
    <message>
        <source>run</source>
        <translation>выполняется</translation>
    </message>
    <message>
        <source>active</source>
        <translation>действует</translation>
    </message>
    <message>
        <source>review</source>
        <translation>на рассмотрении</translation>
    </message>
    <message>
        <source>daily</source>
        <translation>ежедневно</translation>
    </message>
    <message>
        <source>weekly</source>
        <translation>еженедельно</translation>
    </message>
    <message>
        <source>monthly</source>
        <translation>ежемесячно</translation>
    </message>
    <message>
        <source>annually</source>
        <translation>ежегодно</translation>
    </message>
    <message>
        <source>nocrypt</source>
        <translation>без шифрования</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
</context>
<context>
    <name>StartupQueries</name>
    <message>
        <source>Wrong hvc version, please upgrade to: </source>
        <translation>Неподходящая версия менеджера клиента (hvc), обновите его до версии: </translation>
    </message>
    <message>
        <source>Wrong message from server: </source>
        <translation>Неожиданный ответ сервера: </translation>
    </message>
    <message>
        <source>You must provide password to start work</source>
        <translation>Для начала работы нужно задать пароль</translation>
    </message>
    <message>
        <source>Wrong server response: </source>
        <translation>Неожиданный ответ сервера: </translation>
    </message>
</context>
<context>
    <name>StringListModel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>Строка %1</translation>
    </message>
</context>
<context>
    <name>TasksPage</name>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Resource type</source>
        <translation>Тип ресурса</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Ресурс</translation>
    </message>
    <message>
        <source>Backup type</source>
        <translation>Тип копирования</translation>
    </message>
    <message>
        <source>Rule ID</source>
        <translation>ID правила</translation>
    </message>
    <message>
        <source>Strategy ID</source>
        <translation>ID стратегии</translation>
    </message>
    <message>
        <source>Repository ID</source>
        <translation>ID хранилища</translation>
    </message>
    <message>
        <source>Pool</source>
        <translation>Пул</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Статус</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Дата создания</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Модуль</translation>
    </message>
    <message>
        <source>Archive ID</source>
        <translation>ID архива</translation>
    </message>
    <message>
        <source>Status changed</source>
        <translation>Изменение статуса</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Дата завершения</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Ход выполнения</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Приоритет</translation>
    </message>
    <message>
        <source>Task done</source>
        <translation>Задача выполнена</translation>
    </message>
    <message>
        <source>Task failed</source>
        <translation>Задача не выполнена</translation>
    </message>
    <message>
        <source>Task left the queue</source>
        <translation>Задача покинула очередь</translation>
    </message>
    <message>
        <source>urgent backup</source>
        <translation>срочное резервное копирование</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>восстановление</translation>
    </message>
    <message>
        <source>file restore</source>
        <translation>восстановление файлов</translation>
    </message>
    <message>
        <source>verification</source>
        <translation>проверка</translation>
    </message>
    <message>
        <source>Task %1 (%2 of %3) is done.</source>
        <translation>Задача %1 (%2 ресурса %3) выполнена.</translation>
    </message>
    <message>
        <source>Task %1 (%2 of %3) ended with the status &quot;%4&quot;.</source>
        <translation>Задача %1 (%2 ресурса %3) завершилась со статусом «%4».</translation>
    </message>
    <message>
        <source>Task %1 (%2 of %3) is no longer in the task queue; how it ended is not known.</source>
        <translation>Задачи %1 (%2 ресурса %3) больше нет в очереди задач; чем она завершилась, неизвестно.</translation>
    </message>
</context>
<context>
    <name>local_schedule_model</name>
    <message>
        <source>January</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Декабрь</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Понедельник</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Вторник</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Среда</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Четверг</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Пятница</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Суббота</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Воскресенье</translation>
    </message>
</context>
<context>
    <name>model_client_rules_in_gs</name>
    <message>
        <source>January</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Декабрь</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Воскресенье</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Понедельник</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Вторник</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Среда</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Четверг</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Пятница</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Суббота</translation>
    </message>
</context>
</TS>
