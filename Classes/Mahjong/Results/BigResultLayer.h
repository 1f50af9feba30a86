#pragma once

#include "Classes/Mahjong/Results/ResultLayer.h"

namespace Mahjong {

/// One chair's row in a room's result.
class CBigResultOnePersonLayer : public ResultRow {
public:
    bool init() override;

    void SetBigOneResultData(const tagBigOneResultInfo& row);
    void ShowBigWinPic(bool show) { m_pBigWinPic->setVisible(show); }
    /// The mark of the room's owner.
    void ShowBigfangzhuPic(bool show) { m_pFangZhu->setVisible(show); }

private:
    engine::Label* m_pTextID = nullptr;
    engine::Node* m_pBigWinPic = nullptr;
    engine::Node* m_pFangZhu = nullptr;
};

/// A room's result. Closing it posts LOCAL_CMD_BIG_RESULT_CLOSE.
class CBigResultLayer : public ResultLayer {
public:
    explicit CBigResultLayer(const ResultStyle& style);

    bool init() override;

    /// The first chair with the highest total is the big winner, even when nobody has won anything.
    void SetBigResultData(const tagBigResultInfo& info);

private:
    void OnEventClickedClose();

    engine::Widget* m_pBtnClose = nullptr;
    std::vector<CBigResultOnePersonLayer*> m_pOnePerson; ///< By chair.
};

} // namespace Mahjong
