#pragma once
// A skinned selector: a background image showing the selected item's text
// and a drop button that opens a ListBox below the combo box, in the combo
// box's parent. Choosing a row closes the list, shows the row's text and posts
// ComboBoxChangedNotification; a press outside the open list closes it
// without a choice.

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class BitmapButton;
class ListBox;
struct Notification;

class ComboBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kListWidth = 67;
    static constexpr int kListHeight = 144;

    explicit ComboBox(QWidget *parent = nullptr);
    ~ComboBox() override;

    void setRealParent(const QString &text) { strParentWindow = text; }
    // Counts the item and appends it to the list; the index is not used.
    void insertString(int index, const QString &text);
    int getCount() const { return nTotalCount; }
    // −1 after the list was closed by a press outside it.
    int getCurSel() const { return nCurSelectIndex; }
    // Selects an item of the list without notifying; other indexes change nothing.
    void setCurSel(int index);
    // Empties the list; the combo box's own count and shown text stay.
    void resetContent();
    void loadSkinBitmap();
    // Places the drop button and moves the list below the combo box.
    void relayoutContents();

    QString getTitle() const { return m_title; }
    bool isListBoxShown() const { return bShowListBox; }
    ListBox *getListBox() const { return listBox; }
    BitmapButton *getSpinButton() const { return m_spinButton; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void loadImages();
    void placeSpinButton();
    void placeListBox();
    void spinButtonClicked();
    void closeListBox();
    void listBoxSelectChanged(const Notification &notification);

    QRect rectSpin;
    int nCurSelectIndex = 0;
    int nTotalCount = 0;
    int nBackgroundWidth = 0;
    int nBackgroundHeight = 0;
    QPointer<ListBox> listBox;
    bool bShowListBox = false;
    QString strParentWindow;
    QString backgroundImageName;
    QImage backgroundImage;
    BitmapButton *m_spinButton = nullptr;
    QString m_title;
};
