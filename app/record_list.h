// The record list: the list box at the left of the board window that lists the recorded moves.
#pragma once
#include <QListWidget>

class CRecordListBox : public QListWidget {
public:
    explicit CRecordListBox(QWidget* parent) : QListWidget(parent) {}
};
