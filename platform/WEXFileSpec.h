// A file path whose default is the per-user folder (~/.vantu/ZAV/), with the
// modal file dialogs.
#pragma once

class WEXFileSpec {
public:
    // Makes sure ~/.vantu exists (mode 0700) and sets the per-user folder.
    WEXFileSpec();
    virtual ~WEXFileSpec() = default;

    int SetFileName(const char *name);  // at most 255 characters kept; 0
    char *GetFileName() { return path; }
    int SetDirectory();            // 0 when the path is an existing folder, else 1
    int WEXGetCurrentDirectory();  // the working folder with a "/"; 0
    int Delete();                  // removes the file or folder: 0, else 1

    // Modal file selections: true after OK, with the chosen file as the path;
    // false (path unchanged) after Cancel or closing the window. Both start in
    // the folder of the last file chosen, at first the home folder; the save
    // offers the path's file name there.
    bool PutDialog(const char *title);
    bool GetDialog();

    void GetParentDirectory() {}
    void GetByIndex(short) {}
    int SetToPrefs() { return 0; }

    char path[256];
    unsigned char unused;
};

// The application's folder spec; being static, it makes ~/.vantu before main.
extern WEXFileSpec gAppsFolder;
