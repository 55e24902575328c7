// The motherboard page of the worked example, with a model of the caller's choosing, as both
// benchmarks fill it.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QWidget>

inline void fillWorkedExample(QWidget *window, const QString &model)
{
    window->findChild<QComboBox *>("cmbNameOfFirma")->setEditText(QStringLiteral("ASUS"));
    window->findChild<QComboBox *>("cmbModelMother")->setEditText(model);
    window->findChild<QComboBox *>("cmbChipset")->setEditText(QStringLiteral("P45"));
    window->findChild<QComboBox *>("cmbSocket")->setEditText(QStringLiteral("Socket 775"));
    for (const char *box : {"ckbDDRII", "ckbSATARAID", "ckbPCIE", "ckbSound", "ckbLan", "ckbUSB20",
                            "ckbATX", "ckbRETAIL"})
        window->findChild<QCheckBox *>(box)->setChecked(true);
}
