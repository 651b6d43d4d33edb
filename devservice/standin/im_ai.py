"""The AI account of the messaging side, mixed into the server: a request sent to it as a text
message gets its replies a moment later, written into the chat history that the API side's
history commands read. The control side can script, delay or break the replies."""

import json
import random
import time

from .handlers import Context
from .im_common import AI_ACCOUNT, Refusal

AI_COMMANDS = ("/reset", "/resetnow", "/resetstart", "/openChatting", "/regenerate")
AI_RESETS = ("/reset", "/resetnow", "/resetstart")
EMOTIONS = ("normal", "happy", "sad", "angry", "scared", "disdainful", "shy")


class AiAccount:
    # ---- the AI account ----
    def _ai_request(self, user_id, text):
        try:
            request = json.loads(text)
        except ValueError:
            return
        if not isinstance(request, dict):
            return
        if self.ai_malformed > 0:
            self.ai_malformed -= 1
            self._ai_later(user_id, request, ["{not json"])
            return
        if self.ai_script:
            self._ai_later(user_id, request, self.ai_script.pop(0))
            return
        kind, bot_id = request.get("AIType"), request.get("botID")
        if kind not in (1, 2, 4) or not isinstance(bot_id, str) or not bot_id.isdigit():
            return  # the AI account stays silent on a request it cannot read
        self._ai_later(user_id, request, None)

    def _ai_later(self, user_id, request, texts):
        generation = self.ai_generation

        def answer():
            with self.store.lock:
                if generation != self.ai_generation:
                    return
                replies = texts if texts is not None else self._ai_replies(user_id, request)
                for reply in replies:
                    try:
                        self.send_c2c(AI_ACCOUNT, user_id, {"elemType": 1, "text": reply})
                    except Refusal:
                        pass
                self.store.save()
        self.loop.call_soon_threadsafe(self.loop.call_later, self.ai_delay, answer)

    def _ai_replies(self, user_id, request):
        """The stand-in AI: a reply for every well-formed request, written into the chat history
        that the API side's history commands read."""
        kind, bot_id = request["AIType"], request["botID"]
        content = request.get("content") if isinstance(request.get("content"), str) else ""
        ctx = Context(self.service, None, 0, {})
        ctx.user = self._user(user_id)
        from commands import aichat
        index = aichat._current_index(ctx, kind, bot_id)
        key = aichat._history_key(kind, bot_id, index)
        histories = aichat._histories(ctx)
        history = histories.setdefault(key, [])
        now = int(time.time())
        content_type, type_detail = 1, None
        if content in AI_RESETS:
            content_type, type_detail = 2, "reset"
            answer = "The memory of this chat has been reset."
            history.clear()
        elif content == "/openChatting":
            answer = "Hello! I'm glad you came. What shall we talk about?"
        elif content == "/regenerate":
            answer = "Let me answer that once more, in other words."
            while history and history[-1].get("role") == "bot":
                history.pop()
        elif not content.strip():
            answer = "*goes on with the story* ...and then the wind turned."
        else:
            answer = "You said: \u201c%s\u201d. **Tell me more.**" % content
            history.append({"role": "user", "ID": user_id, "type": 0,
                            "MsgID": request.get("msgID") if isinstance(request.get("msgID"), str) else "u-%d" % now,
                            "content": content, "timestamp": now})
        speakers = [None]
        if kind == 4:
            listed = [str(b) for b in (request.get("botList") or []) if isinstance(b, (str, int))]
            speakers = listed if listed and content_type == 1 else [bot_id]
        replies = []
        for speaker in speakers:
            reply = {"AIType": kind, "botID": bot_id}
            if speaker is not None:
                reply["charID"] = speaker
            state = ""
            if kind == 1 and content_type == 1:
                state = "{%s}{dressed}" % EMOTIONS[sum(map(ord, content)) % len(EMOTIONS)]
            msg_id = "ai-%d-%06d" % (time.time_ns() // 1000, random.randrange(1000000))
            reply.update({"indexID": index, "usage": 1 + len(content) // 20, "contentType": content_type,
                          "content": answer, "state": state, "AI_MsgID": msg_id, "AI_MsgTime": now})
            if type_detail:
                reply["typeDetail"] = type_detail
            if content_type == 1:
                history.append({"role": "bot", "ID": speaker or bot_id, "type": 0, "MsgID": msg_id,
                                "content": answer, "timestamp": now})
            replies.append(json.dumps(reply, ensure_ascii=False, separators=(",", ":")))
        return replies
