#pragma once
// The language and skin ids every text and image lookup depends on, read
// from and written to the per-user settings store ("LANGUAGE_ID",
// "SKIN_ID"). AppDelegate's class-level operations of the same names forward
// here. Callable before any window exists.

class AppSettings {
public:
    // The stored "LANGUAGE_ID" when it is a supported language, else 0 (the
    // stored value is left as it is). When nothing is stored: the system
    // language's id if supported, else 0, stored at once.
    static int getLanguageId();
    // Stores the id under "LANGUAGE_ID" and writes the store to disk.
    static void saveLanguageId(int id);

    // The stored "SKIN_ID" (no range check; 0 when absent), which also
    // becomes the current skin id.
    static int getSkinId();
    // Makes `id` the current skin id, stores it under "SKIN_ID" and writes
    // the store to disk.
    static void saveSkinId(int id);

    // The process-wide current skin id (0 until getSkinId or saveSkinId set
    // it); read by every skin image lookup. Does not touch the store.
    static int currentSkinId();
};
