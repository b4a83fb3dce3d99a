// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "platform/ipc/HandOver.h"

#include <gtest/gtest.h>

namespace ombrix {
namespace {

using State = HandOverDecoder::State;

// Each text is encoded once and then fed in slices of 1, 3 and 4096 bytes, so the decoder must
// keep a half-read header or body across Feed calls. Before every slice but the first, the state
// must still be NeedMore. The texts cover empty, exactly HandOverLimit bytes and an embedded zero
// byte.
TEST(HandOver, RoundTripsWhateverTheChunking) {
    const std::string texts[] = {"", "/tmp/a b.nod", std::string(300, 'x'),
                                 std::string(HandOverLimit, '\x80'), std::string("a\0b", 3)};
    for (const std::string& text : texts) {
        // Dereferenced without a check: every text here is at most HandOverLimit bytes, which the
        // sender accepts.
        const std::string message = *EncodeHandOver(text);
        for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
            HandOverDecoder decoder;
            State state = State::NeedMore;
            for (std::size_t at = 0; at < message.size(); at += chunk) {
                EXPECT_EQ(state, State::NeedMore);
                state = decoder.Feed(std::string_view(message).substr(at, chunk));
            }
            EXPECT_EQ(state, State::Complete) << text.size() << " by " << chunk;
            EXPECT_EQ(decoder.Text(), text);
        }
    }
}

// Together with the HandOverLimit-sized text above, this pins the sender's bound exactly: the
// limit passes, one byte more does not.
TEST(HandOver, SenderRefusesTextOverTheBound) {
    EXPECT_FALSE(EncodeHandOver(std::string(HandOverLimit + 1, 'x')));
}

// The 4-byte header is accepted at 00 00 80 00 and rejected one higher, at 00 00 80 01, so the
// receiver's bound sits between them. A header still cut short, two bytes here, only asks for
// more.
TEST(HandOver, ReceiverRejectsAnnouncedLengthOverTheBound) {
    const struct {
        std::string header;
        State state;
    } cases[] = {
        {std::string("\x00\x00\x80\x01", 4), State::Invalid},
        {std::string("\xff\xff\xff\xff", 4), State::Invalid},
        {std::string("\x00\x00\x80\x00", 4), State::NeedMore},
        {std::string("\x00\x00", 2), State::NeedMore},
    };
    // Each case gets a fresh decoder; whether rejected or waiting, no text may have been taken
    // yet.
    for (const auto& c : cases) {
        HandOverDecoder decoder;
        EXPECT_EQ(decoder.Feed(c.header), c.state);
        EXPECT_TRUE(decoder.Text().empty());
    }
}

// The header announces 3 bytes and six follow: only "abc" is kept, and the call already reports
// Complete.
TEST(HandOver, BytesPastTheAnnouncedLengthAreNotRead) {
    HandOverDecoder decoder;
    EXPECT_EQ(decoder.Feed(std::string("\x00\x00\x00\x03"
                                       "abcdef",
                                       10)),
              State::Complete);
    EXPECT_EQ(decoder.Text(), "abc");
    // Once complete, further input is ignored and the text stays as it was.
    EXPECT_EQ(decoder.Feed("more"), State::Complete);
    EXPECT_EQ(decoder.Text(), "abc");
}

} // namespace
} // namespace ombrix
