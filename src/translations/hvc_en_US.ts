<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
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
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;https://halvane.example/eula&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;End user license&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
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
        <source>Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change password...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ru</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eng</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks like Halvane client doesn&apos;t work on this host. Unable to open mutex_hvc: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Urgent backup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add rule...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save local schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add restriction...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete restriction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save restrictions</source>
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
        <source>Crypto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status of rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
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
        <source>Status</source>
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
        <source>Minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day of month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day of week</source>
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
        <source>Block device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File system</source>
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
        <source>It looks like we can&apos;t connect to Halvane server...</source>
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
        <source>Wrong message from server: </source>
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
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
