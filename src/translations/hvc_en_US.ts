<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>ArchivesPage</name>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Task ID</source>
        <translation>Task ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Reference ID</source>
        <translation>Reference ID</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Resource type</source>
        <translation>Resource type</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Resource</translation>
    </message>
    <message>
        <source>Backup type</source>
        <translation>Backup type</translation>
    </message>
    <message>
        <source>Pool</source>
        <translation>Pool</translation>
    </message>
    <message>
        <source>Archive size</source>
        <translation>Archive size</translation>
    </message>
    <message>
        <source>Snapshot size</source>
        <translation>Snapshot size</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>Creation duration</source>
        <translation>Creation duration</translation>
    </message>
    <message>
        <source>Transmission duration</source>
        <translation>Transmission duration</translation>
    </message>
    <message>
        <source>Crypt algorithm</source>
        <translation>Encryption algorithm</translation>
    </message>
    <message>
        <source>Crypt duration</source>
        <translation>Encryption duration</translation>
    </message>
    <message>
        <source>Digitally signed</source>
        <translation>Digitally signed</translation>
    </message>
    <message>
        <source>Verification status</source>
        <translation>Verification status</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>&amp;Urgent backup...</source>
        <translation>&amp;Urgent backup...</translation>
    </message>
    <message>
        <source>&amp;Delete archive</source>
        <translation>&amp;Delete archive</translation>
    </message>
    <message>
        <source>&amp;Restore archive</source>
        <translation>&amp;Restore archive</translation>
    </message>
    <message>
        <source>Module is not supported by this client: </source>
        <translation>Module is not supported by this client: </translation>
    </message>
    <message>
        <source>Wrong message from Halvane client: </source>
        <translation>Unexpected message from the Halvane client service: </translation>
    </message>
    <message>
        <source>&amp;Urgent backup</source>
        <translation>&amp;Urgent backup</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>Re&amp;load</translation>
    </message>
    <message>
        <source>&amp;Verify</source>
        <translation>&amp;Verify</translation>
    </message>
    <message>
        <source>You must provide password to delete operation</source>
        <translation>You must enter the password to delete</translation>
    </message>
    <message>
        <source>There is no list of files in this archvie</source>
        <translation>There is no list of files in this archive</translation>
    </message>
    <message>
        <source>You must provide password to start restore operation</source>
        <translation>You must enter the password to restore</translation>
    </message>
    <message>
        <source>There is no reference record ID in repository: </source>
        <translation>The repository holds no reference archive ID </translation>
    </message>
    <message>
        <source>You need to select directory where you archive will be restored.

If it&apos;s possible, then archive will be restored directly to the resource.

If you restore incremental or differential archive, the chain of all archives from the last full archive to the last partial archive will be restored here.

You will restore next ID from repository: </source>
        <translation>You need to select the directory where your archive will be restored.

If possible, the archive will be restored directly to the resource.

If you restore an incremental or differential archive, the chain of all archives from the last full archive to the chosen one will be restored here.

You will restore the following IDs from the repository: </translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Are you sure?</translation>
    </message>
    <message>
        <source>Restore archive with deployment?</source>
        <translation>Restore archive with deployment?</translation>
    </message>
    <message>
        <source>Can&apos;t send a request to restore the archive: the directory contains or forms &quot;%1&quot;, which separates the fields of the request</source>
        <translation>Can&apos;t send a request to restore the archive: the directory contains or forms &quot;%1&quot;, which separates the fields of the request</translation>
    </message>
    <message>
        <source>You need to select directory where you archive will be restored</source>
        <translation>You need to select the directory where your archive will be restored</translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>Can&apos;t find record ID: %1</source>
        <translation>Can&apos;t find archive ID: %1</translation>
    </message>
    <message>
        <source>Delete archive record id %1?</source>
        <translation>Delete archive ID %1?</translation>
    </message>
    <message>
        <source>Do you want to verify record id %1?</source>
        <translation>Do you want to verify archive ID %1?</translation>
    </message>
    <message>
        <source>Please select path to restore some files from repository record ID: </source>
        <translation>Please select the directory to restore the files of repository archive ID </translation>
    </message>
    <message>
        <source>Please select path to restore some files from autonomou archive ID: </source>
        <translation>Please select the directory to restore the files of autonomous archive ID </translation>
    </message>
    <message>
        <source>Record ID: %1 has status: %2. Continue?</source>
        <translation>Archive ID %1 has the status “%2”. Continue?</translation>
    </message>
    <message>
        <source>Can&apos;t find record ID: %1. Continue?</source>
        <translation>Can&apos;t find archive ID %1. Continue?</translation>
    </message>
    <message>
        <source>The archives to restore changed while the restore was being prepared: nothing was sent. Please start the restore again.</source>
        <translation>The archives to restore changed while the restore was being prepared: nothing was sent. Please start the restore again.</translation>
    </message>
    <message>
        <source>Archives %1 refer to archive %2 and cannot be restored without it</source>
        <translation>Archives %1 refer to archive %2 and cannot be restored without it</translation>
    </message>
    <message>
        <source>The archives that refer to archive %1 changed while the deletion was being asked: nothing was sent. Please start the deletion again.</source>
        <translation>The archives that refer to archive %1 changed while the deletion was being asked: nothing was sent. Please start the deletion again.</translation>
    </message>
    <message>
        <source>Archive %1 is queued for deletion.</source>
        <translation>Archive %1 is queued for deletion.</translation>
    </message>
    <message>
        <source>Archive %1 was deleted.</source>
        <translation>Archive %1 was deleted.</translation>
    </message>
    <message>
        <source>Archive %1 is queued for verification.</source>
        <translation>Archive %1 is queued for verification.</translation>
    </message>
    <message>
        <source>The Halvane client service did not take the restore of the chosen files: nothing will be restored.</source>
        <translation>The Halvane client service did not take the restore of the chosen files: nothing will be restored.</translation>
    </message>
    <message>
        <source>The Halvane client service did not take the restore of the archive: nothing will be restored.</source>
        <translation>The Halvane client service did not take the restore of the archive: nothing will be restored.</translation>
    </message>
    <message>
        <source>The client service listed no files for archive %1.</source>
        <translation>The client service listed no files for archive %1.</translation>
    </message>
</context>
<context>
    <name>BusyDialog</name>
    <message>
        <source>Halvane client manager</source>
        <translation>Halvane client manager</translation>
    </message>
    <message>
        <source>Waiting for the Halvane client service to answer...</source>
        <translation>Waiting for the Halvane client service to answer...</translation>
    </message>
</context>
<context>
    <name>DataSizeText</name>
    <message>
        <source>Size in bytes: %1</source>
        <translation>Size in bytes: %1</translation>
    </message>
    <message>
        <source>KiB</source>
        <translation>KiB</translation>
    </message>
    <message>
        <source>MiB</source>
        <translation>MiB</translation>
    </message>
    <message>
        <source>GiB</source>
        <translation>GiB</translation>
    </message>
    <message>
        <source>TiB</source>
        <translation>TiB</translation>
    </message>
    <message>
        <source>PiB</source>
        <translation>PiB</translation>
    </message>
    <message>
        <source>EiB</source>
        <translation>EiB</translation>
    </message>
</context>
<context>
    <name>DialogFileSelector</name>
    <message>
        <source>Select file or catalog</source>
        <translation>Select a file or directory</translation>
    </message>
    <message>
        <source>Create dir...</source>
        <translation>Create directory...</translation>
    </message>
    <message>
        <source>&amp;Add dir</source>
        <translation>&amp;Add directory</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Rename</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Directories of this computer</source>
        <translation>Directories of this computer</translation>
    </message>
</context>
<context>
    <name>DialogFileSelectorLocal</name>
    <message>
        <source>Select file or catalog</source>
        <translation>Select a file or directory</translation>
    </message>
    <message>
        <source>It looks like Halvane server process doesn&apos;s work now. Unable to send message to server&apos;s process</source>
        <translation>It looks like the Halvane client service isn&apos;t working now. Unable to send a message to it</translation>
    </message>
    <message>
        <source>The client could not list this directory: </source>
        <translation>The client could not list this directory: </translation>
    </message>
    <message>
        <source>This path cannot be listed: it contains or forms &quot;%1&quot;, which Halvane client reads as a separator of the request: </source>
        <translation>This path cannot be listed: it contains or forms &quot;%1&quot;, which Halvane client reads as a separator of the request: </translation>
    </message>
</context>
<context>
    <name>DialogInfo</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>DialogYesNo</name>
    <message>
        <source>Are you sure?</source>
        <translation>Are you sure?</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>Dialog_About</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Halvane client manager</source>
        <translation>Halvane client manager</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Support: support@halvane.example</source>
        <translation>Support: support@halvane.example</translation>
    </message>
    <message>
        <source>© Halvane developers</source>
        <translation>© Halvane developers</translation>
    </message>
    <message>
        <source>Author: the Halvane client team</source>
        <translation>Author: the Halvane client team</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;EULA.html&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;End user license&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;EULA.html&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;End user license&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>The end user license is not installed: %1</source>
        <translation>The end user license is not installed: %1</translation>
    </message>
    <message>
        <source>No program could be started to show the end user license: %1</source>
        <translation>No program could be started to show the end user license: %1</translation>
    </message>
</context>
<context>
    <name>Dialog_Change_Password</name>
    <message>
        <source>Change current password</source>
        <translation>Change current password</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Current password</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>New password</translation>
    </message>
    <message>
        <source>Repeat new password</source>
        <translation>Repeat new password</translation>
    </message>
    <message>
        <source>Show passwords</source>
        <translation>Show passwords</translation>
    </message>
    <message>
        <source>Create master key</source>
        <translation>Create master key</translation>
    </message>
    <message>
        <source>Create key pair for digital signature</source>
        <translation>Create key pair for digital signature</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to send message to client&apos;s process</source>
        <translation>It looks like the Halvane client service isn&apos;t working now. Unable to send a message to it</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to recieve message from client&apos;s process</source>
        <translation>It looks like the Halvane client service isn&apos;t working now. Unable to receive a message from it</translation>
    </message>
    <message>
        <source>You can`t change current password: incorrect password limit exceeded</source>
        <translation>You can&apos;t change the current password: too many wrong passwords were entered</translation>
    </message>
    <message>
        <source>You inputed incorrect value for a new password. Current password can`t be changed</source>
        <translation>The new password was entered incorrectly. The current password can&apos;t be changed</translation>
    </message>
    <message>
        <source>The password could not be hashed: the system&apos;s MD5-crypt is not available</source>
        <translation>The password could not be hashed: the system&apos;s MD5-crypt is not available</translation>
    </message>
    <message>
        <source>Can&apos;t write master key: </source>
        <translation>Can&apos;t write the master key: </translation>
    </message>
    <message>
        <source>Can&apos;t create digital signature key pair: there is no master key</source>
        <translation>Can&apos;t create the digital signature key pair: there is no master key</translation>
    </message>
    <message>
        <source>Can&apos;t create new secret key</source>
        <translation>Can&apos;t create a new secret key</translation>
    </message>
    <message>
        <source>Can&apos;t create new public key</source>
        <translation>Can&apos;t create a new public key</translation>
    </message>
    <message>
        <source>This password cannot protect a digital signature key pair. Please choose another password.</source>
        <translation>This password cannot protect a digital signature key pair. Please choose another password.</translation>
    </message>
    <message numerus="yes">
        <source>You inputed current password incorrectly. Current password can`t be changed. You have only %n more chance(s) to input correct password</source>
        <translation>
            <numerusform>The current password was entered incorrectly and can&apos;t be changed. You have only %n more chance to enter the correct password</numerusform>
            <numerusform>The current password was entered incorrectly and can&apos;t be changed. You have only %n more chances to enter the correct password</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Dialog_Client_Rules_in_GS_Add</name>
    <message>
        <source>Request: add new rule in global schedule</source>
        <translation>Request: add a new rule to the global schedule</translation>
    </message>
    <message>
        <source>Rule name</source>
        <translation>Rule name</translation>
    </message>
    <message>
        <source>Resource type</source>
        <translation>Resource type</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Resource</translation>
    </message>
    <message>
        <source>Backup type</source>
        <translation>Backup type</translation>
    </message>
    <message>
        <source>Crypt</source>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>Desired period</source>
        <translation>Desired period</translation>
    </message>
    <message>
        <source>Desired backup time</source>
        <translation>Desired backup time</translation>
    </message>
    <message>
        <source>Desired start period</source>
        <translation>Desired start period</translation>
    </message>
    <message>
        <source>Desired end period</source>
        <translation>Desired end period</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Comments:</translation>
    </message>
    <message>
        <source>Can&apos;t create rule with simbols in name: &apos; &quot;</source>
        <translation>A rule&apos;s name can&apos;t contain these symbols: &apos; &quot;</translation>
    </message>
    <message>
        <source>The request is too long to send to Halvane client: it takes %1 bytes, at most %2 fit in one message. Please shorten the comments.</source>
        <translation>The request is too long to send to Halvane client: it takes %1 bytes, at most %2 fit in one message. Please shorten the comments.</translation>
    </message>
    <message>
        <source>It&apos;s look like Halvane client process doesn&apos;s work now. Unable to send message to client&apos;s process</source>
        <translation>It looks like the Halvane client service isn&apos;t working now. Unable to send a message to it</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to send message to client&apos;s process</source>
        <translation>It looks like the Halvane client service isn&apos;t working now. Unable to send a message to it</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to recieve message from client&apos;s process</source>
        <translation>It looks like the Halvane client service isn&apos;t working now. Unable to receive a message from it</translation>
    </message>
    <message>
        <source>Can&apos;t send a request to add rule with empty rule&apos;s name</source>
        <translation>Can&apos;t send a request to add a rule without a name</translation>
    </message>
    <message>
        <source>Can&apos;t send a request to add rule with empty resource</source>
        <translation>Can&apos;t send a request to add a rule without a resource</translation>
    </message>
    <message>
        <source>The comments cannot carry these characters, so they are left out: %1
The comments will be sent as:

%2

Send the request with the comments like this?</source>
        <translation>The comments cannot carry these characters, so they are left out: %1
The comments will be sent as:

%2

Send the request with the comments like this?</translation>
    </message>
</context>
<context>
    <name>Dialog_Get_Password</name>
    <message>
        <source>Get your password</source>
        <translation>Enter your password</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Show password</translation>
    </message>
    <message>
        <source>The password could not be hashed: the system&apos;s MD5-crypt is not available</source>
        <translation>The password could not be hashed: the system&apos;s MD5-crypt is not available</translation>
    </message>
</context>
<context>
    <name>Dialog_List_Files</name>
    <message>
        <source>&amp;Select all</source>
        <translation>&amp;Select all</translation>
    </message>
    <message>
        <source>&amp;Clear all</source>
        <translation>&amp;Clear all</translation>
    </message>
</context>
<context>
    <name>Dialog_Module_Selector</name>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Select </source>
        <translation>Select: </translation>
    </message>
    <message>
        <source>It looks like Halvane client doesn&apos;s work now. Unable to send message to Halvane client</source>
        <translation>It looks like the Halvane client service isn&apos;t working now. Unable to send a message to it</translation>
    </message>
    <message>
        <source>It looks like Halvane client doesn&apos;s work now. Unable to recieve message from Halvane client</source>
        <translation>It looks like the Halvane client service isn&apos;t working now. Unable to receive a message from it</translation>
    </message>
    <message>
        <source>There is no any %1 resource at this client</source>
        <translation>This client has no %1 resource</translation>
    </message>
</context>
<context>
    <name>Dialog_Password_Generator</name>
    <message>
        <source>First time password generator</source>
        <translation>First password</translation>
    </message>
    <message>
        <source>Please specify the password for operations with Halvane server for this client</source>
        <translation>Please set this client&apos;s password for operations with the Halvane server</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Repeat:</source>
        <translation>Repeat:</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Show password</translation>
    </message>
    <message>
        <source>Create master key</source>
        <translation>Create master key</translation>
    </message>
    <message>
        <source>Create key pair for digital signature</source>
        <translation>Create key pair for digital signature</translation>
    </message>
    <message>
        <source>The password could not be hashed: the system&apos;s MD5-crypt is not available</source>
        <translation>The password could not be hashed: the system&apos;s MD5-crypt is not available</translation>
    </message>
    <message>
        <source>Can&apos;t write master key: </source>
        <translation>Can&apos;t write the master key: </translation>
    </message>
    <message>
        <source>Can&apos;t create new secret key</source>
        <translation>Can&apos;t create a new secret key</translation>
    </message>
    <message>
        <source>Can&apos;t create new public key</source>
        <translation>Can&apos;t create a new public key</translation>
    </message>
    <message>
        <source>This password cannot protect a digital signature key pair. Please choose another password.</source>
        <translation>This password cannot protect a digital signature key pair. Please choose another password.</translation>
    </message>
</context>
<context>
    <name>Dialog_Search_Pattern</name>
    <message>
        <source>Search filename</source>
        <translation>Search file names</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Case sensitive</translation>
    </message>
</context>
<context>
    <name>Dialog_Urgent_Backup</name>
    <message>
        <source>Urgent backup</source>
        <translation>Urgent backup</translation>
    </message>
    <message>
        <source>Resource type</source>
        <translation>Resource type</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Resource</translation>
    </message>
    <message>
        <source>Crypt</source>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>Archiving</source>
        <translation>Archiving (removes the resource)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Current resource will be removed from the host after the urgent backup task is completed.</source>
        <translation>The resource will be removed from the host after the urgent backup task is completed.</translation>
    </message>
    <message>
        <source>Can&apos;t send a request to create an urgent backup: the resource contains or forms &quot;%1&quot;, which separates the fields of the request</source>
        <translation>Can&apos;t send a request to create an urgent backup: the resource contains or forms &quot;%1&quot;, which separates the fields of the request</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to send message to client&apos;s process</source>
        <translation>It looks like the Halvane client service isn&apos;t working now. Unable to send a message to it</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to recieve message from client&apos;s process</source>
        <translation>It looks like the Halvane client service isn&apos;t working now. Unable to receive a message from it</translation>
    </message>
    <message>
        <source>Can&apos;t send a request to create an urgent backup for empty resource</source>
        <translation>Can&apos;t send a request to create an urgent backup without a resource</translation>
    </message>
    <message>
        <source>Can&apos;t send a request to create an urgent backup with empty module_system_name</source>
        <translation>Can&apos;t send a request to create an urgent backup: the module has no system name</translation>
    </message>
</context>
<context>
    <name>Dialog_Wait_File_List</name>
    <message>
        <source>Waiting for the list of files</source>
        <translation>Waiting for the list of files</translation>
    </message>
    <message>
        <source>The client service is listing the files of archive ID: %1</source>
        <translation>The client service is listing the files of archive ID: %1</translation>
    </message>
    <message>
        <source>Waiting for %1:%2</source>
        <translation>Waiting: %1:%2</translation>
    </message>
    <message>
        <source>Receiving the list of files of archive ID: %1</source>
        <translation>Receiving the list of files of archive ID: %1</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB</source>
        <translation>%1 MiB of %2 MiB</translation>
    </message>
</context>
<context>
    <name>Dialog_list_files</name>
    <message>
        <source>List files of archive</source>
        <translation>Files of the archive</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Search...</translation>
    </message>
    <message>
        <source>Restore...</source>
        <translation>Restore...</translation>
    </message>
</context>
<context>
    <name>Error_Dialog</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Error:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Error:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Error message</source>
        <translation>Error message</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Show details</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Hide details</translation>
    </message>
</context>
<context>
    <name>KeyMaterialSteps</name>
    <message>
        <source>There is old master key. Do you want to drop it and create new master key?</source>
        <translation>There is an old master key. Do you want to drop it and create a new master key?</translation>
    </message>
</context>
<context>
    <name>LocalFilePage</name>
    <message>
        <source>Write the file without a copy of what it holds now?</source>
        <translation>Write the file without a copy of what it holds now?</translation>
    </message>
    <message>
        <source>Can&apos;t write: </source>
        <translation>Can&apos;t write: </translation>
    </message>
    <message>
        <source>Can&apos;t open: </source>
        <translation>Can&apos;t open: </translation>
    </message>
    <message>
        <source>The file holds what it held before.</source>
        <translation>The file holds what it held before.</translation>
    </message>
    <message>
        <source>The file holds what it held before; its copy is %1.</source>
        <translation>The file holds what it held before; its copy is %1.</translation>
    </message>
    <message>
        <source>What the file held before could not be put back (%1).</source>
        <translation>What the file held before could not be put back (%1).</translation>
    </message>
    <message>
        <source>There is no copy of it.</source>
        <translation>There is no copy of it.</translation>
    </message>
    <message>
        <source>Its copy is %1.</source>
        <translation>Its copy is %1.</translation>
    </message>
    <message>
        <source>%1 could not be read whole (it is larger than %2 MiB, is not a plain file, or reading it failed): saving it would leave out what was not read.</source>
        <translation>%1 could not be read whole (it is larger than %2 MiB, is not a plain file, or reading it failed): saving it would leave out what was not read.</translation>
    </message>
    <message>
        <source>Only its beginning is shown, and it is not saved.</source>
        <translation>Only its beginning is shown, and it is not saved.</translation>
    </message>
    <message>
        <source>%1 was changed on disk while it was being saved, by another save or by hand. Saving writes your changes over that change; the copy of the file keeps it.</source>
        <translation>%1 was changed on disk while it was being saved, by another save or by hand. Saving writes your changes over that change; the copy of the file keeps it.</translation>
    </message>
    <message>
        <source>Save your changes over it?</source>
        <translation>Save your changes over it?</translation>
    </message>
    <message>
        <source>Another save of a file in %1 did not end in time. Nothing was written; try again in a moment.</source>
        <translation>Another save of a file in %1 did not end in time. Nothing was written; try again in a moment.</translation>
    </message>
    <message>
        <source>Can&apos;t read %1 whole, so what it holds now cannot be kept. Nothing was written.</source>
        <translation>Can&apos;t read %1 whole, so what it holds now cannot be kept. Nothing was written.</translation>
    </message>
    <message>
        <source>%1 was removed while it was being saved, by another program or by hand. Saving makes it again with your changes.</source>
        <translation>%1 was removed while it was being saved, by another program or by hand. Saving makes it again with your changes.</translation>
    </message>
    <message>
        <source>Save your changes?</source>
        <translation>Save your changes?</translation>
    </message>
</context>
<context>
    <name>LocalScheduleFile</name>
    <message>
        <source>Resource type</source>
        <translation>Resource type</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Day of month</source>
        <translation>Day of month</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Day of week</source>
        <translation>Day of week</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Resource</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Crypt</source>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>Name of rule</source>
        <translation>Name of rule</translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; is empty.</source>
        <translation>Rule %1: the field &quot;%2&quot; is empty.</translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; holds a line break.</source>
        <translation>Rule %1: the field &quot;%2&quot; holds a line break.</translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; holds a double quote.</source>
        <translation>Rule %1: the field &quot;%2&quot; holds a double quote.</translation>
    </message>
    <message>
        <source>Rule %1 is too long to be written.</source>
        <translation>Rule %1 is too long to be written.</translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; holds white space that would not read back as it is.</source>
        <translation>Rule %1: the field &quot;%2&quot; holds white space that would not read back as it is.</translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; holds &quot;%20&quot;, which would read back as a space.</source>
        <translation>Rule %1: the field &quot;%2&quot; holds &quot;%20&quot;, which would read back as a space.</translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; begins with &quot;#&quot;, which would make the rule a comment.</source>
        <translation>Rule %1: the field &quot;%2&quot; begins with &quot;#&quot;, which would make the rule a comment.</translation>
    </message>
</context>
<context>
    <name>LocalSchedulePage</name>
    <message>
        <source>Resource type</source>
        <translation>Resource type</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Day of month</source>
        <translation>Day of month</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Day of week</source>
        <translation>Day of week</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Resource</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Crypt</source>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>Name of rule</source>
        <translation>Name of rule</translation>
    </message>
    <message>
        <source>&amp;Add rule...</source>
        <translation>&amp;Add rule...</translation>
    </message>
    <message>
        <source>&amp;Delete rule</source>
        <translation>&amp;Delete rule</translation>
    </message>
    <message>
        <source>&amp;Save local schedule</source>
        <translation>&amp;Save local schedule</translation>
    </message>
    <message>
        <source>Can&apos;t open: </source>
        <translation>Can&apos;t open: </translation>
    </message>
    <message>
        <source>Save local schedule?</source>
        <translation>Save local schedule?</translation>
    </message>
    <message>
        <source>The local schedule file was changed on disk after it was shown. Saving writes the table over that change; the copy of the file keeps it.</source>
        <translation>The local schedule file was changed on disk after it was shown. Saving writes the table over that change; the copy of the file keeps it.</translation>
    </message>
    <message>
        <source>The local schedule is not saved.</source>
        <translation>The local schedule is not saved.</translation>
    </message>
    <message>
        <source>Can&apos;t make copy of local schedule file: </source>
        <translation>Can&apos;t make a copy of the local schedule file: </translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>Re&amp;load</translation>
    </message>
    <message>
        <source>Delete rule?</source>
        <translation>Delete rule?</translation>
    </message>
    <message>
        <source>Drop the changes of the local schedule that are not saved?</source>
        <translation>Drop the changes of the local schedule that are not saved?</translation>
    </message>
    <message>
        <source>A rule you changed was read from bytes that are not UTF-8 text (shown as �). Saving writes it as it is shown; the backup copy keeps the bytes it had. Write the file anyway?</source>
        <translation>A rule you changed was read from bytes that are not UTF-8 text (shown as �). Saving writes it as it is shown; the backup copy keeps the bytes it had. Write the file anyway?</translation>
    </message>
    <message>
        <source>The local schedule file %1 does not exist yet. Add rules here and save: the file is made, with its usual header, where its directory can be written.</source>
        <translation>The local schedule file %1 does not exist yet. Add rules here and save: the file is made, with its usual header, where its directory can be written.</translation>
    </message>
    <message>
        <source>The local schedule file %1 holds no rules. Add rules here and save: they are written to it.</source>
        <translation>The local schedule file %1 holds no rules. Add rules here and save: they are written to it.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Halvane client manager</source>
        <translation>Halvane client manager</translation>
    </message>
    <message>
        <source>Archives</source>
        <translation>Archives</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>Local Schedule</source>
        <translation>Local Schedule</translation>
    </message>
    <message>
        <source>Local Restrictions</source>
        <translation>Local Restrictions</translation>
    </message>
    <message>
        <source>It looks like Halvane client doesn&apos;t work on this host. Unable to open mutex_hvc: </source>
        <translation>It looks like the Halvane client service isn&apos;t running on this host. Unable to open mutex_hvc: </translation>
    </message>
    <message>
        <source>Do you want to exit?</source>
        <translation>Do you want to exit?</translation>
    </message>
    <message>
        <source>Autonomous mode</source>
        <translation>Autonomous mode</translation>
    </message>
    <message>
        <source>Client-server mode</source>
        <translation>Client-server mode</translation>
    </message>
    <message>
        <source>&amp;Config</source>
        <translation>&amp;Config</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Action</source>
        <translation>&amp;Action</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Change password...</source>
        <translation>&amp;Change password...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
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
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Verify</source>
        <translation>&amp;Verify</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>Re&amp;load</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>The Halvane client service cannot reach the backup server; the window keeps trying.</source>
        <translation>The Halvane client service cannot reach the backup server; the window keeps trying.</translation>
    </message>
    <message>
        <source>The Halvane client service does not answer; the window keeps trying.</source>
        <translation>The Halvane client service does not answer; the window keeps trying.</translation>
    </message>
    <message>
        <source>Waiting for the Halvane client service to send the list...</source>
        <translation>Waiting for the Halvane client service to send the list...</translation>
    </message>
    <message>
        <source>%1. Storage capacity: %2 Gb used: %3%</source>
        <translation>%1. Storage capacity: %2 GiB, used: %3%</translation>
    </message>
    <message>
        <source>Tasks started in this window are still running (%1). Keep watching them from the system tray, to be told when each one ends?</source>
        <translation>Tasks started in this window are still running (%1). Keep watching them from the system tray, to be told when each one ends?</translation>
    </message>
    <message>
        <source>The Halvane client service answers.</source>
        <translation>The Halvane client service answers.</translation>
    </message>
    <message>
        <source>The Halvane client service does not answer.</source>
        <translation>The Halvane client service does not answer.</translation>
    </message>
    <message>
        <source>Tasks started here and still running: %1</source>
        <translation>Tasks started here and still running: %1</translation>
    </message>
    <message>
        <source>No task started here is running.</source>
        <translation>No task started here is running.</translation>
    </message>
    <message>
        <source>&amp;Hide window</source>
        <translation>&amp;Hide window</translation>
    </message>
    <message>
        <source>&amp;Show window</source>
        <translation>&amp;Show window</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Please check that the Halvane client service is installed on this host and running. When it starts, it creates the exchange lock %1 (the file %2), without which the manager cannot talk to it. The manager ends now; start it again once the service runs.</source>
        <translation>Please check that the Halvane client service is installed on this host and running. When it starts, it creates the exchange lock %1 (the file %2), without which the manager cannot talk to it. The manager ends now; start it again once the service runs.</translation>
    </message>
</context>
<context>
    <name>MessageBar</name>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Hide details</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Show details</translation>
    </message>
    <message>
        <source>Close the message</source>
        <translation>Close the message</translation>
    </message>
</context>
<context>
    <name>RestrictionListFile</name>
    <message>
        <source>Restriction %1 holds a line break.</source>
        <translation>Restriction %1 holds a line break.</translation>
    </message>
    <message>
        <source>Restriction %1 is too long to be written.</source>
        <translation>Restriction %1 is too long to be written.</translation>
    </message>
    <message>
        <source>Restriction %1 is made of blanks only, which would read as no restriction.</source>
        <translation>Restriction %1 is made of blanks only, which would read as no restriction.</translation>
    </message>
    <message>
        <source>Restriction %1 begins with &quot;#&quot;, which would read as a comment.</source>
        <translation>Restriction %1 begins with &quot;#&quot;, which would read as a comment.</translation>
    </message>
    <message>
        <source>Restriction %1 has blanks at its ends, several in a row or tabs, which would not read back as they are.</source>
        <translation>Restriction %1 has blanks at its ends, several in a row or tabs, which would not read back as they are.</translation>
    </message>
</context>
<context>
    <name>RestrictionsPage</name>
    <message>
        <source>Block device</source>
        <translation>Block device</translation>
    </message>
    <message>
        <source>File system</source>
        <translation>File system</translation>
    </message>
    <message>
        <source>&amp;Add restriction...</source>
        <translation>&amp;Add restriction...</translation>
    </message>
    <message>
        <source>&amp;Delete restriction</source>
        <translation>&amp;Delete restriction</translation>
    </message>
    <message>
        <source>&amp;Save restrictions</source>
        <translation>&amp;Save restrictions</translation>
    </message>
    <message>
        <source>Empty restriction_list_filename</source>
        <translation>The restriction list has no file name</translation>
    </message>
    <message>
        <source>Can&apos;t open: </source>
        <translation>Can&apos;t open: </translation>
    </message>
    <message>
        <source>Save local restricrion list?</source>
        <translation>Save the local restriction list?</translation>
    </message>
    <message>
        <source>The restriction list file was changed on disk after it was shown. Saving writes the list over that change; the copy of the file keeps it.</source>
        <translation>The restriction list file was changed on disk after it was shown. Saving writes the list over that change; the copy of the file keeps it.</translation>
    </message>
    <message>
        <source>The restriction list is not saved.</source>
        <translation>The restriction list is not saved.</translation>
    </message>
    <message>
        <source>Can&apos;t make copy of local restriction list file: </source>
        <translation>Can&apos;t make a copy of the local restriction list file: </translation>
    </message>
    <message>
        <source>The client service has not named its modules yet, so these restrictions belong to no list. They are kept here until it does.</source>
        <translation>The client service has not named its modules yet, so these restrictions belong to no list. They are kept here until it does.</translation>
    </message>
    <message>
        <source>Local restrictions</source>
        <translation>Local restrictions</translation>
    </message>
    <message>
        <source>These restrictions were added before the modules were known. Add them to the list of which module?</source>
        <translation>These restrictions were added before the modules were known. Add them to the list of which module?</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Delete restriction?</source>
        <translation>Delete restriction?</translation>
    </message>
    <message>
        <source>Drop the changes of the restriction list that are not saved?</source>
        <translation>Drop the changes of the restriction list that are not saved?</translation>
    </message>
    <message>
        <source>An entry you changed was read from bytes that are not UTF-8 text (shown as �). Saving writes it as it is shown; the backup copy keeps the bytes it had. Write the file anyway?</source>
        <translation>An entry you changed was read from bytes that are not UTF-8 text (shown as �). Saving writes it as it is shown; the backup copy keeps the bytes it had. Write the file anyway?</translation>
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
        <translation>Rule name</translation>
    </message>
    <message>
        <source>Storage
 capacity, GB</source>
        <translation>Storage
 capacity, GB</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Day of
 month</source>
        <translation>Day of
 month</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Day of
 week</source>
        <translation>Day of
 week</translation>
    </message>
    <message>
        <source>Validity
 start period</source>
        <translation>Validity
 start period</translation>
    </message>
    <message>
        <source>Validity
 end period</source>
        <translation>Validity
 end period</translation>
    </message>
    <message>
        <source>Resource
 type</source>
        <translation>Resource
 type</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Resource</translation>
    </message>
    <message>
        <source>Backup type</source>
        <translation>Backup type</translation>
    </message>
    <message>
        <source>Crypto</source>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>Status of rule</source>
        <translation>Status of rule</translation>
    </message>
    <message>
        <source>&amp;Add rule...</source>
        <translation>&amp;Add rule...</translation>
    </message>
    <message>
        <source>&amp;Delete rule</source>
        <translation>&amp;Delete rule</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>Re&amp;load</translation>
    </message>
    <message>
        <source>The rule is no longer in the global schedule, nothing was deleted. Rule id: </source>
        <translation>The rule is no longer in the global schedule, nothing was deleted. Rule ID: </translation>
    </message>
    <message>
        <source>Delete rule id %1?</source>
        <translation>Delete rule ID %1?</translation>
    </message>
</context>
<context>
    <name>ServiceOperations</name>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to send message to client&apos;s process</source>
        <translation>It looks like the Halvane client service isn&apos;t working now. Unable to send a message to it</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to recieve message from client&apos;s process</source>
        <translation>It looks like the Halvane client service isn&apos;t working now. Unable to receive a message from it</translation>
    </message>
    <message>
        <source>Try to open message queues to communicate with Halvane client. It looks like Halvane clients doesn&apos;t work on this host. </source>
        <translation>Unable to open the message queues to communicate with the Halvane client service. It looks like it isn&apos;t running on this host. </translation>
    </message>
    <message>
        <source>There is no connection to Halvane client process</source>
        <translation>There is no connection to the Halvane client service</translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now or doesn&apos;t read messages from HVC</source>
        <translation>It looks like the Halvane client service isn&apos;t working now or doesn&apos;t read messages from hvc</translation>
    </message>
    <message>
        <source>MainWindow::hello_daemon: </source>
        <translation>MainWindow::hello_daemon: </translation>
    </message>
    <message>
        <source>Wrong hvc version, please upgrade to: </source>
        <translation>Wrong hvc version, please upgrade to: </translation>
    </message>
    <message>
        <source>It looks like we can&apos;t connect to Halvane server...</source>
        <translation>It looks like the Halvane server can&apos;t be reached...</translation>
    </message>
    <message>
        <source>Waiting for the Halvane client service to finish the refresh under way...</source>
        <translation>Waiting for the Halvane client service to finish the refresh under way...</translation>
    </message>
    <message>
        <source>Exchange lock</source>
        <translation>Exchange lock</translation>
    </message>
    <message>
        <source>The Halvane client service is still sending the list of files that was cancelled. Waiting until it has finished...</source>
        <translation>The Halvane client service is still sending the list of files that was cancelled. Waiting until it has finished...</translation>
    </message>
    <message>
        <source>The exchange lock of the Halvane client is in use by another Halvane client manager or by the Halvane client service. Waiting until it is free...</source>
        <translation>The exchange lock of the Halvane client is in use by another Halvane client manager or by the Halvane client service. Waiting until it is free...</translation>
    </message>
    <message>
        <source>If the program that holds it has ended, the lock is never released: stop the Halvane client service, remove %1 and start the service again.</source>
        <translation>If the program that holds it has ended, the lock is never released: stop the Halvane client service, remove %1 and start the service again.</translation>
    </message>
    <message>
        <source>The exchange lock was left held by a Halvane client manager that has ended (process %1), so nobody will ever release it.</source>
        <translation>The exchange lock was left held by a Halvane client manager that has ended (process %1), so nobody will ever release it.</translation>
    </message>
    <message>
        <source>Release it, so that this manager, the others and the Halvane client service can go on?</source>
        <translation>Release it, so that this manager, the others and the Halvane client service can go on?</translation>
    </message>
    <message>
        <source>The Halvane client service is still answering a request that was given up. Waiting until it has finished...</source>
        <translation>The Halvane client service is still answering a request that was given up. Waiting until it has finished...</translation>
    </message>
    <message>
        <source>The request was sent; its answer was not awaited.</source>
        <translation>The request was sent; its answer was not awaited.</translation>
    </message>
    <message>
        <source>The Halvane client service began its answer but did not send the rest of it in time.</source>
        <translation>The Halvane client service began its answer but did not send the rest of it in time.</translation>
    </message>
    <message>
        <source>The Halvane client service sent an answer that cannot be read: it is cut short, is not what was asked for, or is longer than the manager takes.</source>
        <translation>The Halvane client service sent an answer that cannot be read: it is cut short, is not what was asked for, or is longer than the manager takes.</translation>
    </message>
</context>
<context>
    <name>ServiceWords</name>
    <message>
        <source>Not Verified</source>
        <translation>Not verified</translation>
    </message>
    <message>
        <source>Verification failed</source>
        <translation>Verification failed</translation>
    </message>
    <message>
        <source>Verified</source>
        <translation>Verified</translation>
    </message>
    <message>
        <source>Unreliable</source>
        <translation>Unreliable</translation>
    </message>
    <message>
        <source>Mistrusted</source>
        <translation>Mistrusted</translation>
    </message>
    <message>
        <source>Trusted</source>
        <translation>Trusted</translation>
    </message>
    <message>
        <source>Broken chain</source>
        <translation>Broken chain</translation>
    </message>
    <message>
        <source>Wrong status</source>
        <translation>Wrong status</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Assigned</source>
        <translation>Assigned</translation>
    </message>
    <message>
        <source>At_Client</source>
        <translation>At client</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>Checked</translation>
    </message>
    <message>
        <source>Execution</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>Transmission</source>
        <translation>Transmission</translation>
    </message>
    <message>
        <source>Start_Transfer</source>
        <translation>Starting transfer</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Broken</source>
        <translation>Broken</translation>
    </message>
    <message>
        <source>Killed</source>
        <translation>Killed</translation>
    </message>
    <message>
        <source>Suspended</source>
        <translation>Suspended</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Restarted</source>
        <translation>Restarted</translation>
    </message>
    <message>
        <source>Autonomous backup</source>
        <translation>Autonomous backup</translation>
    </message>
    <message>
        <source>Autonomous restore</source>
        <translation>Autonomous restore</translation>
    </message>
    <message>
        <source>Granular autonomous restore</source>
        <translation>Granular autonomous restore</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Unknown type</translation>
    </message>
    <message>
        <source>backup</source>
        <translation>backup</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>restore</translation>
    </message>
    <message>
        <source>restore without deployment</source>
        <translation>restore without deployment</translation>
    </message>
    <message>
        <source>verification</source>
        <translation>verification</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>full</source>
        <translation>full</translation>
    </message>
    <message>
        <source>incremental</source>
        <translation>incremental</translation>
    </message>
    <message>
        <source>differential</source>
        <translation>differential</translation>
    </message>
    <message>
        <source>wait</source>
        <translation>wait</translation>
    </message>
    <message>
        <source>run</source>
        <translation>run</translation>
    </message>
    <message>
        <source>active</source>
        <translation>active</translation>
    </message>
    <message>
        <source>review</source>
        <translation>review</translation>
    </message>
    <message>
        <source>daily</source>
        <translation>daily</translation>
    </message>
    <message>
        <source>weekly</source>
        <translation>weekly</translation>
    </message>
    <message>
        <source>monthly</source>
        <translation>monthly</translation>
    </message>
    <message>
        <source>annually</source>
        <translation>annually</translation>
    </message>
    <message>
        <source>nocrypt</source>
        <translation>no encryption</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
</context>
<context>
    <name>StartupQueries</name>
    <message>
        <source>Wrong hvc version, please upgrade to: </source>
        <translation>Wrong hvc version, please upgrade to: </translation>
    </message>
    <message>
        <source>Wrong message from server: </source>
        <translation>Unexpected message from the server: </translation>
    </message>
    <message>
        <source>You must provide password to start work</source>
        <translation>You must set a password to start work</translation>
    </message>
    <message>
        <source>Wrong server response: </source>
        <translation>Unexpected response from the server: </translation>
    </message>
</context>
<context>
    <name>StringListModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>Row %1</translation>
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
        <translation>Type</translation>
    </message>
    <message>
        <source>Resource type</source>
        <translation>Resource type</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Resource</translation>
    </message>
    <message>
        <source>Backup type</source>
        <translation>Backup type</translation>
    </message>
    <message>
        <source>Rule ID</source>
        <translation>Rule ID</translation>
    </message>
    <message>
        <source>Strategy ID</source>
        <translation>Strategy ID</translation>
    </message>
    <message>
        <source>Repository ID</source>
        <translation>Repository ID</translation>
    </message>
    <message>
        <source>Pool</source>
        <translation>Pool</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Archive ID</source>
        <translation>Archive ID</translation>
    </message>
    <message>
        <source>Status changed</source>
        <translation>Status changed</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>Task done</source>
        <translation>Task done</translation>
    </message>
    <message>
        <source>Task failed</source>
        <translation>Task failed</translation>
    </message>
    <message>
        <source>Task left the queue</source>
        <translation>Task left the queue</translation>
    </message>
    <message>
        <source>urgent backup</source>
        <translation>urgent backup</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>restore</translation>
    </message>
    <message>
        <source>file restore</source>
        <translation>file restore</translation>
    </message>
    <message>
        <source>verification</source>
        <translation>verification</translation>
    </message>
    <message>
        <source>Task %1 (%2 of %3) is done.</source>
        <translation>Task %1 (%2 of %3) is done.</translation>
    </message>
    <message>
        <source>Task %1 (%2 of %3) ended with the status &quot;%4&quot;.</source>
        <translation>Task %1 (%2 of %3) ended with the status &quot;%4&quot;.</translation>
    </message>
    <message>
        <source>Task %1 (%2 of %3) is no longer in the task queue; how it ended is not known.</source>
        <translation>Task %1 (%2 of %3) is no longer in the task queue; how it ended is not known.</translation>
    </message>
</context>
<context>
    <name>local_schedule_model</name>
    <message>
        <source>January</source>
        <translation>January</translation>
    </message>
    <message>
        <source>February</source>
        <translation>February</translation>
    </message>
    <message>
        <source>March</source>
        <translation>March</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>May</translation>
    </message>
    <message>
        <source>June</source>
        <translation>June</translation>
    </message>
    <message>
        <source>July</source>
        <translation>July</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>October</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sunday</translation>
    </message>
</context>
<context>
    <name>model_client_rules_in_gs</name>
    <message>
        <source>January</source>
        <translation>January</translation>
    </message>
    <message>
        <source>February</source>
        <translation>February</translation>
    </message>
    <message>
        <source>March</source>
        <translation>March</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>May</translation>
    </message>
    <message>
        <source>June</source>
        <translation>June</translation>
    </message>
    <message>
        <source>July</source>
        <translation>July</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>October</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Saturday</translation>
    </message>
</context>
</TS>
