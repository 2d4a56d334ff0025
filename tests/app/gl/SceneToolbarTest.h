#pragma once

// The fixture of the toolbar tests that edit a scene in a real scene frame: the program started
// on a new scene with the 'solar' event sinks open, and the helpers that add objects and choose
// items of the Color toolbar as the user does.

#include "app/AppHarness.h"

#include "framework/ui/CCmdUI.h"
#include "scene/CGOb.h"

#include <QComboBox>

#include <memory>
#include <string_view>

namespace korvel::test {

class SceneToolbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasViewGL())
            GTEST_SKIP() << "no OpenGL context with 8 stencil bits";
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start({QStringLiteral("-nothing")}));
        doc = run->ActiveDoc();
        if (!doc)
            doc = run->New();
        ASSERT_TRUE(doc);
        frame = AppRun::FrameOf(doc);
        ASSERT_TRUE(frame);
        ASSERT_EQ(bars().GetActiveDocument(), doc);
        run->OpenSolarSinks();
        run->TakeEvents();
        run->dialogs->Clear();
    }
    void TearDown() override { run.reset(); }

    CGScCtrlBars& bars() const { return run->bars(); }
    CCommandRouter& router() const { return run->main()->Router(); }
    CGSc& scene() const { return doc->GetScene(); }
    CGOb* Obj(int i) const { return scene().GetObjectAt(i); }

    // Adds an object of the named type to the scene and lists it in the SCENE combo; the
    // document stays unmodified.
    int Add(std::string_view typeName) {
        const ObjectTypeRegistry& types = run->main()->GetObjectTypes();
        for (int t = 0; t < types.GetObjectTypeCount(); ++t)
            if (types.GetObjectTypeName(t) == typeName) {
                const int i = scene().NewObject(types, t);
                EXPECT_GE(i, 0) << typeName;
                bars().AddSceneComboItem(i);
                scene().UpdateExtent();
                doc->UpdateAllViews(nullptr);
                doc->SetModifiedFlag(false);
                return i;
            }
        ADD_FAILURE() << "no type " << typeName;
        return -1;
    }
    // Selects object i as the SCENE combo and the tree do, without refilling the COLOR list.
    void MarkSelected(int i) {
        bars().SceneCombo()->setCurrentIndex(i + 1);
        scene().SetSelected(i);
    }
    // Chooses the COLOR item of the given item data; false when it is not listed.
    bool ChooseItem(int data) {
        QComboBox* color = bars().ColorCombo();
        const int row = color->findData(data);
        if (row < 0)
            return false;
        color->setCurrentIndex(row);
        router().RunUpdatePass();
        return true;
    }
    bool Enabled(int id) const { return router().QueryState(id).IsEnabled(); }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
    CGScDoc* doc = nullptr;
    CGScChildFrm2* frame = nullptr;
};

} // namespace korvel::test
