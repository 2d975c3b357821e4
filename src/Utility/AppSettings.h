#pragma once
// The language and skin ids every text and image lookup depends on, read
// from and written to the per-user settings store ("LANGUAGE_ID",
// "SKIN_ID"). AppDelegate's class-level operations of the same names forward
// here. Callable before any window exists.

class AppSettings {
public:
    // The stored "LANGUAGE_ID" when it is a supported language, else 0 (the
    // stored value is left as it is). When nothing is stored: the system
    // language's id if supported, else 0, stored at once. The result also
    // becomes the current language id.
    static int getLanguageId();
    // Makes the id getLanguageId will read back the current language id,
    // stores the id under "LANGUAGE_ID" and has the store written to disk
    // (in the background, pmSaveSettingIntInBackground).
    static void saveLanguageId(int id);

    // The process-wide current language id, read by every text lookup; the
    // first call reads it with getLanguageId, later calls do not touch the
    // store (only getLanguageId and saveLanguageId change it).
    static int currentLanguageId();

    // Skin ids are 0 .. kSkinCount - 1.
    static constexpr int kSkinCount = 4;

    // The stored "SKIN_ID" when it names a skin (one of the application's own
    // or one added to the resources), else 0 (the stored value is left as it
    // is; 0 when absent), which also becomes the current skin id.
    static int getSkinId();
    // Makes `id` the current skin id (0 when no skin has that id, as
    // getSkinId reads it), stores it under "SKIN_ID" as given and has the
    // store written to disk (in the background, pmSaveSettingIntInBackground).
    static void saveSkinId(int id);

    // The process-wide current skin id (0 until getSkinId or saveSkinId set
    // it); read by every skin image lookup. Does not touch the store.
    static int currentSkinId();
};
