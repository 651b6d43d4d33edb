"""Error texts of the stand-in's answers, in the three languages a command can ask for."""

TEXTS = {
    "ok": {"zh": "成功", "en": "Success", "jp": "成功"},
    "unknown_command": {"zh": "未知的请求", "en": "Unknown request", "jp": "不明なリクエスト"},
    "invalid_member": {"zh": "参数错误: {0}", "en": "Invalid parameter: {0}", "jp": "パラメータエラー: {0}"},
    "session_invalid": {"zh": "登录已失效，请重新登录", "en": "Your session has expired, please sign in again",
                        "jp": "ログインの有効期限が切れました。再度ログインしてください"},
    "wrong_credentials": {"zh": "账号或密码错误", "en": "Wrong e-mail or password",
                          "jp": "メールアドレスまたはパスワードが違います"},
    "account_exists": {"zh": "该邮箱已注册", "en": "This e-mail is already registered",
                       "jp": "このメールアドレスは登録済みです"},
    "account_not_found": {"zh": "该邮箱未注册", "en": "No account uses this e-mail",
                          "jp": "このメールアドレスは登録されていません"},
    "wrong_code": {"zh": "验证码错误或已过期", "en": "The code is wrong or has expired",
                   "jp": "認証コードが間違っているか期限切れです"},
    "insufficient_points": {"zh": "积分不足", "en": "Not enough points", "jp": "ポイントが足りません"},
    "user_not_found": {"zh": "用户不存在", "en": "User not found", "jp": "ユーザーが存在しません"},
    "save_slots_full": {"zh": "存档数量已达上限({0})", "en": "All {0} save slots are in use",
                        "jp": "セーブ枠がいっぱいです({0})"},
    "unknown_character": {"zh": "角色不存在", "en": "No such character", "jp": "キャラクターが存在しません"},
    "exchange_title": {"zh": "兑换经验：{0}", "en": "Experience for {0}", "jp": "経験値交換：{0}"},
    "gift_sent_title": {"zh": "打赏用户 {0}", "en": "Reward to user {0}", "jp": "ユーザー {0} への投げ銭"},
    "gift_received_title": {"zh": "收到用户 {0} 的打赏", "en": "Reward from user {0}", "jp": "ユーザー {0} からの投げ銭"},
    "sold_out": {"zh": "商品已售罄", "en": "This product is sold out", "jp": "この商品は売り切れです"},
    "insufficient_creator_points": {"zh": "创作积分不足", "en": "Not enough creator points",
                                    "jp": "クリエイターポイントが足りません"},
    "server_error": {"zh": "服务器错误", "en": "Server error", "jp": "サーバーエラー"},
}


def text(key, language, *args):
    table = TEXTS[key]
    value = table.get(language) or table["en"]
    return value.format(*args) if args else value
