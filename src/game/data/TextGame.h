/*
 * Holds the fixed messages as pairs of English and Vietnamese strings in one shared constant
 * object. The first call of get() builds every pair from the member initializers below, and later
 * calls return the same object. A caller picks a member and reads it through getContent(), which
 * hands out the Vietnamese half.
 */
#pragma once
#include <string>

namespace game {

// A text in the game's two languages.
struct ContentMutilLanguage {
    std::string content_EN;
    std::string content_VN;

    // English comes first; both parameters are plain strings, so a swapped pair would still
    // compile. They are taken by value and moved, which saves a second copy.
    ContentMutilLanguage(std::string en, std::string vn)
        : content_EN(std::move(en)), content_VN(std::move(vn)) {}
    // The Vietnamese text.
    const std::string& getContent() const { return content_VN; }
};

// The game's fixed two-language messages, built on first use: TextGame::get().bossIsComing.
// Each text is exactly as the game has always shown it, spaces and spelling included.
struct TextGame {
    ContentMutilLanguage txt_notMoney{"Not Enough Coin! \n Do you want go to Shop?",
                                      "Không đủ tiền! \n Bạn có muốn chuyển đến cửa hàng?"};
    ContentMutilLanguage txt_buySuccess{"Congratulations! \n Buy success! ",
                                        "Chúc mừng! \n Bạn đã mua vật phẩm thành công"};
    ContentMutilLanguage txt_unlockSuccess{"Congratulations! \n Unlock success! ",
                                           "Chúc mừng! \n Bạn đã mở khóa thành công"};
    ContentMutilLanguage video_notReady{"Video not ready. \n Please comeback later! ",
                                        "Không có video. \n Vui lòng quay lại sau."};
    ContentMutilLanguage getGiftSuccess{"Congratulations, Get Gift success! ",
                                        "Chúc mừng! \n Bạn đã nhận thưởng thành công"};
    // The number 50 is part of both texts and is not computed from the level table.
    ContentMutilLanguage playGameLevelMax{
        "New stages are coming in a few days. Replay level 50?",
        "Màn chơi mới sẽ được cập nhật trong vài ngày tới. Bạn có muốn chơi lại màn 50?"};
    ContentMutilLanguage bossIsComing{"Boss is coming...", "Tướng sắp xuất hiện..."};
    ContentMutilLanguage archeryLevelMax{"MAX level", "Cực độ"};
    ContentMutilLanguage upgrade{"upgrade : ", "Nâng cấp : "};
    ContentMutilLanguage noMoreSpin{
        "No more spin for free. You can spin by Coin or watch video to get spin free",
        "Không còn lượt quay miễn phí. Bạn có thể dùng Coin để quay hoặc xem một đoạn video ngắn để quay "
        "miễm phí."};
    // Adjacent literals join with nothing between them, so the space ending a piece is what
    // separates its last word from the next piece.
    ContentMutilLanguage thankForRating{
        "Thank you for your rating!\n We will do our best to improve the game and your experience in the "
        "next "
        "version.",
        "Cám ơn bạn. Chúng tôi sẽ cố gắng cải thiện trò chơi tốt hơn ở bản cập nhật tiếp theo"};
    ContentMutilLanguage getOneFreeSpin{
        "You get 1 free spin everyday.If you don't you it, you waste it.",
        "Bạn sẽ nhận được 1 lượt quay miễn phí mỗi ngày. Nếu bạn không sử dụng, nó sẽ mất vào ngày hôm sau."};

    static const TextGame& get() {
        // A function-local static is initialised once, even when threads race to the first call.
        static const TextGame texts;
        return texts;
    }
};

}  // namespace game
