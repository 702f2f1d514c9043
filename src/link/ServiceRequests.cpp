/*
 * Builds each request as one string, a keyword followed by its fields, and leaves the sending to
 * the caller. The functions share no state except the constant separator, so they can be called in
 * any order. Fields go in unchanged, which is why a field the user chose has to pass
 * fieldBreaksRequest first. Requests that need their terminating zero byte copy a char array by
 * its sizeof; the others return plain text without it. Records and lists of settings are turned
 * into text by ArchiveCodec.
 */
#include "ServiceRequests.h"

#include "ArchiveCodec.h"
#include "HalvaneVersion.h"
#include "global_rule_short_req.h"
#include "hv_module_setting.h"

// moduleHeaderLabels, moduleResourceList, restoreChain and restoreAutonomousArchive spell these
// same bytes inside their own literals, so a change here has to be repeated there.
const char ServiceRequests::fieldSeparator[] = ":SEPARATE:";

std::string ServiceRequests::greeting()
{
    return "HELLO:" + halvane::version_current_string;
}

std::string ServiceRequests::activeModeStatus()
{
    return "GET ACTIVE MODE STATUS";
}

std::string ServiceRequests::moduleList()
{
    static const char text[] = "GET MODULE LIST";
    // sizeof counts the array's closing zero, so the string holds 16 bytes for 15 visible
    // characters. Building it from the bare pointer would stop at the zero and drop it.
    return std::string(text, sizeof(text));
}

std::string ServiceRequests::moduleArchivingSupport(const std::string& systemName)
{
    return "DOES MODULE SUPPORT ARCHIVING:" + systemName;
}

std::string ServiceRequests::supportedCryptoAlgorithms()
{
    return "GET SUPPORTED CRYPTO ALGORITHMS";
}

std::string ServiceRequests::moduleHeaderLabels(const std::string& systemName)
{
    return "GET MODULE HEADER LABELS:" + systemName + ":SEPARATE:plain";
}

std::string ServiceRequests::moduleResourceList(const std::string& systemName)
{
    return "GET MODULE RESOURCE LIST:" + systemName + ":SEPARATE:plain";
}

std::string ServiceRequests::hasClientPassword()
{
    return "DOES SERVER HAVE CLIENT PASSWORD?";
}

std::string ServiceRequests::firstTimePassword(const std::string& hash)
{
    return "CLIENT FIRST TIME PASSWORD:" + hash;
}

std::string ServiceRequests::clientPassword(const std::string& hash)
{
    return "CLIENT PASSWORD:" + hash;
}

std::string ServiceRequests::setNewClientPassword(const std::string& oldHash, const std::string& newHash)
{
    return "SET NEW CLIENT PASSWORD:" + oldHash + ":PWD_SEPARATE:" + newHash;
}

std::string ServiceRequests::archiveList(const std::string& selector)
{
    return "GET ARCHIVE LIST:" + selector;
}

std::string ServiceRequests::restoreChain(const std::string& hash, const std::string& directory,
                                          const std::vector<std::string>& ids, bool deploy)
{
    std::string request = deploy ? "RESTORE ARCHIVES CHAIN:" : "RESTORE ARCHIVES CHAIN WITHOUT DEPLOYMENT:";
    // With hash "h", directory "/r" and ids 3 and 5, a deploying request reads "RESTORE ARCHIVES
    // CHAIN:h:PWD_SEPARATE:/r:SEPARATE:3 5 ". An empty list leaves the text ending at the
    // separator.
    request += hash + ":PWD_SEPARATE:" + directory + ":SEPARATE:";
    // Each id is followed by one blank, the last one too.
    for (const std::string& id : ids)
        request += id + ' ';
    return request;
}

std::string ServiceRequests::restoreAutonomousArchive(const std::string& id, const std::string& directory)
{
    return "RESTORE AUTONOMOUS ARCHIVE:" + id + ":SEPARATE:" + directory + ":SEPARATE:0";
}

std::string ServiceRequests::fileListOf(const std::string& id)
{
    // The keyword ends in "IF:"; the service knows it so.
    return "GET FILE LIST OF RECORD IF:" + id;
}

std::string ServiceRequests::restoreFiles(const std::string& hash, const std::string& id,
                                          const std::string& directory, std::size_t payloadLength)
{
    // The length is the last field, in decimal, and has to equal the size of the text archive that
    // follows. Hash "h", id "12", directory "/r" and 300 bytes end in ":h:PWD_SEPARATE:12:/r:300".
    return "RESTORE FILES FROM RECORD ID:" + hash + ":PWD_SEPARATE:" + id + ":" + directory + ":" +
           std::to_string(payloadLength);
}

std::string ServiceRequests::restoreAutonomousFiles(const std::string& id, const std::string& directory,
                                                    std::size_t payloadLength)
{
    return "RESTORE FILES FROM AUTONOMOUS ARCHIVE:" + id + ":" + directory + ":" +
           std::to_string(payloadLength);
}

std::string ServiceRequests::ruleList()
{
    static const char text[] = "GET RULE LIST";
    return std::string(text, sizeof(text));
}

std::string ServiceRequests::deleteRule(unsigned int id)
{
    // The blank after the colon is part of the keyword, as in verifyArchive; deleteArchive has
    // none. Rule 7 gives "DELETE RULE ID: 7".
    return "DELETE RULE ID: " + std::to_string(id);
}

std::string ServiceRequests::addRule()
{
    static const char text[] = "ADD NEW RULE IN GS";
    // The explicit size keeps the closing zero: 19 bytes for 18 visible characters.
    return std::string(text, sizeof(text));
}

std::string ServiceRequests::ruleRequestRecord(const global_rule_short_req& rule)
{
    return ArchiveCodec::encode(rule);
}

std::string ServiceRequests::moduleSettings(const std::vector<hv_module_setting>& settings)
{
    return ArchiveCodec::encode(settings);
}

std::string ServiceRequests::urgentBackup(const std::string& systemName, const std::string& resource,
                                          const std::string& cipher, bool archiving)
{
    // The fourth field is always "1".
    std::string request = "URGENT BACKUP:" + systemName + fieldSeparator + resource + fieldSeparator +
                          cipher + fieldSeparator + "1";
    // The marker is an optional fifth field, so without archiving the request ends at "1" with no
    // trailing separator.
    if (archiving)
        request += std::string(fieldSeparator) + "ARCHIVING";
    return request;
}

bool ServiceRequests::fieldBreaksRequest(const std::string& field)
{
    // Read from the left, the first separator after the field's start must
    // be the one that closes it; read from the right, the last one before
    // its end must be the one that opens it.
    const std::string separator(fieldSeparator);
    // Both searches are needed because separators can overlap by a colon. "a:SEPARATE" fails the
    // first: the match comes at 1, not at its size, 10. "SEPARATE:b" passes that one but fails the
    // second, where the last match is at 9 instead of 0. An empty field passes both.
    return (field + separator).find(separator) != field.size() || (separator + field).rfind(separator) != 0;
}

std::string ServiceRequests::taskList()
{
    static const char text[] = "GET TASK LIST";
    return std::string(text, sizeof(text));
}

std::string ServiceRequests::autonomousQueueChanged()
{
    return "WHEN AUTONOMOUS QUEUE CHANGED";
}

std::string ServiceRequests::autonomousQueueInfo()
{
    return "GET AUTONOMOUS QUEUE INFO";
}

std::string ServiceRequests::deleteArchive(hv_archive_short::id_type id, const std::string& hash)
{
    return "DELETE ARCHIVE ID:" + std::to_string(id) + ":PWD_SEPARATE:" + hash;
}

std::string ServiceRequests::deleteAutonomousArchive(const std::string& id)
{
    return "DELETE AUTONOMOUS ARCHIVE ID:" + id;
}

std::string ServiceRequests::verifyArchive(hv_archive_short::id_type id)
{
    return "VERIFY RECORD ID: " + std::to_string(id);
}

std::string ServiceRequests::catalogListing(int mode, const std::string& path)
{
    std::string word;
    std::string suffix;
    // Mode 17 or 1 with "/etc" gives "LS localhost@/etc"; mode 256 with "/dev" gives
    // "BLOCK_DEVICES_LS localhost@/dev:SEPARATE:plain". Each request word ends in its own blank,
    // since the return adds none.
    switch (mode) {
    case browseEverything:
    case browseAll:
        word = "LS ";
        break;
    case browseDirectories:
        word = "DIRLS ";
        break;
    case browseBlockDevices:
        word = "BLOCK_DEVICES_LS ";
        suffix = std::string(fieldSeparator) + "plain";
        break;
    // Both strings stay empty here, so the result starts directly at "localhost@".
    default:
        break;
    }
    return word + "localhost@" + path + suffix;
}
