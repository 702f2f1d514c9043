<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>ArchivesPage</name>
    <message>
        <source>Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creation duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmission duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crypt algorithm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crypt duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digitally signed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verification status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Urgent backup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module is not supported by this client: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong message from Halvane client: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Urgent backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Verify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t find record ID: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete archive record id </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must provide password to delete operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to verify record id </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no list of files in this archvie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must provide password to start restore operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no reference record ID in repository: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to select directory where you archive will be restored.

If it&apos;s possible, then archive will be restored directly to the resource.

If you restore incremental or differential archive, the chain of all archives from the last full archive to the last partial archive will be restored here.

You will restore next ID from repository: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore archive with deployment?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t send a request to restore the archive: the directory contains or forms &quot;%1&quot;, which separates the fields of the request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record ID: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> has status: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to select directory where you archive will be restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BusyDialog</name>
    <message>
        <source>Halvane client manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the Halvane client service to answer...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogFileSelector</name>
    <message>
        <source>Select file or catalog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create dir...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogFileSelectorLocal</name>
    <message>
        <source>Select file or catalog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks like Halvane server process doesn&apos;s work now. Unable to send message to server&apos;s process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The client could not list this directory: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This path cannot be listed: it contains or forms &quot;%1&quot;, which Halvane client reads as a separator of the request: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogInfo</name>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogYesNo</name>
    <message>
        <source>Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialog_About</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halvane client manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support: support@halvane.example</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>© Halvane developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Author: the Halvane client team</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;EULA.html&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;End user license&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The end user license is not installed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program could be started to show the end user license: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialog_Change_Password</name>
    <message>
        <source>Change current password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat new password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show passwords</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create master key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create key pair for digital signature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to send message to client&apos;s process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to recieve message from client&apos;s process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can`t change current password: incorrect password limit exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You inputed current password incorrectly. Current password can`t be changed. You have only </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> more chance(s) to input correct password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You inputed incorrect value for a new password. Current password can`t be changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password could not be hashed: the system&apos;s MD5-crypt is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t write master key: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create digital signature key pair: there is no master key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create new secret key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create new public key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This password cannot protect a digital signature key pair. Please choose another password.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialog_Client_Rules_in_GS_Add</name>
    <message>
        <source>Request: add new rule in global schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crypt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desired period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desired backup time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desired start period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desired end period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create rule with simbols in name: &apos; &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request is too long to send to Halvane client: it takes %1 bytes, at most %2 fit in one message. Please shorten the comments.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s look like Halvane client process doesn&apos;s work now. Unable to send message to client&apos;s process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to send message to client&apos;s process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to recieve message from client&apos;s process</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialog_Get_Password</name>
    <message>
        <source>Get your password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password could not be hashed: the system&apos;s MD5-crypt is not available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialog_List_Files</name>
    <message>
        <source>&amp;Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear all</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialog_Module_Selector</name>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks like Halvane client doesn&apos;s work now. Unable to send message to Halvane client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks like Halvane client doesn&apos;s work now. Unable to recieve message from Halvane client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no any </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> resource at this client</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialog_Password_Generator</name>
    <message>
        <source>First time password generator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please specify the password for operations with Halvane server for this client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create master key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create key pair for digital signature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password could not be hashed: the system&apos;s MD5-crypt is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t write master key: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create new secret key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create new public key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This password cannot protect a digital signature key pair. Please choose another password.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialog_Search_Pattern</name>
    <message>
        <source>Search filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialog_Urgent_Backup</name>
    <message>
        <source>Urgent backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crypt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archiving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current resource will be removed from the host after the urgent backup task is completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t send a request to create an urgent backup: the resource contains or forms &quot;%1&quot;, which separates the fields of the request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to send message to client&apos;s process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to recieve message from client&apos;s process</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialog_Wait_File_List</name>
    <message>
        <source>Waiting for the list of files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The client service is listing the files of archive ID: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for %1:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiving the list of files of archive ID: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB of %2 MB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialog_list_files</name>
    <message>
        <source>List files of archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Error_Dialog</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Error:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalFilePage</name>
    <message>
        <source>Write the file without a copy of what it holds now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t write: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds what it held before.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds what it held before; its copy is %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the file held before could not be put back (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no copy of it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its copy is %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalScheduleFile</name>
    <message>
        <source>Resource type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day of month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day of week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crypt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; holds a line break.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; holds a double quote.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule %1 is too long to be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; holds white space that would not read back as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; holds &quot;%20&quot;, which would read back as a space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule %1: the field &quot;%2&quot; begins with &quot;#&quot;, which would make the rule a comment.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalSchedulePage</name>
    <message>
        <source>Resource type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day of month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day of week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crypt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add rule...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save local schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save local schedule?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local schedule file was changed on disk after it was shown. Saving writes the table over that change; the copy of the file keeps it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local schedule is not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local schedule file holds bytes that are not UTF-8 text (shown as �) or lines too long to be rules (not shown). Saving does not keep them; the backup copy does. Write the file anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t make copy of local schedule file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete rule?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop the changes of the local schedule that are not saved?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Halvane client manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Restrictions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks like Halvane client doesn&apos;t work on this host. Unable to open mutex_hvc: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to exit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autonomous mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client-server mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Storage capacity: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Gb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> used: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Change password...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ru</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Eng</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Verify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Halvane client service cannot reach the backup server; the window keeps trying.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Halvane client service does not answer; the window keeps trying.</source>
        <translation></translation>
    </message>
    <message>
        <source>Waiting for the Halvane client service to send the list...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasks started in this window are still running (%1). Keep watching them from the system tray, to be told when each one ends?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Halvane client service answers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Halvane client service does not answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasks started here and still running: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No task started here is running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hide window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RestrictionListFile</name>
    <message>
        <source>Restriction %1 holds a line break.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restriction %1 is too long to be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restriction %1 is made of blanks only, which would read as no restriction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restriction %1 begins with &quot;#&quot;, which would read as a comment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restriction %1 has blanks at its ends, several in a row or tabs, which would not read back as they are.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RestrictionsPage</name>
    <message>
        <source>Block device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add restriction...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete restriction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save restrictions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty restriction_list_filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save local restricrion list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The restriction list file was changed on disk after it was shown. Saving writes the list over that change; the copy of the file keeps it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The restriction list is not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The restriction list file holds bytes that are not UTF-8 text (shown as �) or lines too long to be entries (not shown). Saving does not keep them; the backup copy does. Write the file anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t make copy of local restriction list file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The client service has not named its modules yet, so these restrictions belong to no list. They are kept here until it does.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local restrictions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These restrictions were added before the modules were known. Add them to the list of which module?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete restriction?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop the changes of the restriction list that are not saved?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SchedulePage</name>
    <message>
        <source>Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage
 capacity, GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day of
 month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day of
 week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validity
 start period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validity
 end period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource
 type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crypto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status of rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add rule...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rule is no longer in the global schedule, nothing was deleted. Rule id: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete rule id </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServiceOperations</name>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to send message to client&apos;s process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now. Unable to recieve message from client&apos;s process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try to open message queues to communicate with Halvane client. It looks like Halvane clients doesn&apos;t work on this host. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no connection to Halvane client process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks like Halvane client process doesn&apos;s work now or doesn&apos;t read messages from HVC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MainWindow::hello_daemon: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong hvc version, please upgrade to: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks like we can&apos;t connect to Halvane server...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the Halvane client service to finish the refresh under way...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exchange lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Halvane client service is still sending the list of files that was cancelled. Waiting until it has finished...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The exchange lock of the Halvane client is in use by another Halvane client manager or by the Halvane client service. Waiting until it is free...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If the program that holds it has ended, the lock is never released: stop the Halvane client service, remove %1 and start the service again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartupQueries</name>
    <message>
        <source>Wrong hvc version, please upgrade to: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong message from server: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must provide password to start work</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StringListModel</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TasksPage</name>
    <message>
        <source>Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strategy ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repository ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task left the queue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>urgent backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>verification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task %1 (%2 of %3) is done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task %1 (%2 of %3) ended with the status &quot;%4&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task %1 (%2 of %3) is no longer in the task queue; how it ended is not known.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>local_schedule_model</name>
    <message>
        <source>January</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>February</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>March</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>April</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>May</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>June</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>July</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>August</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>September</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>October</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>November</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>December</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>model_client_rules_in_gs</name>
    <message>
        <source>January</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>February</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>March</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>April</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>May</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>June</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>July</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>August</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>September</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>October</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>November</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>December</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
