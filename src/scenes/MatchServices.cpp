/*
 * Fills the three service slots of a MatchContext (sound, record and power-up stock) with small
 * lambdas over the game's singletons, so the match can call out without knowing them. The lambdas
 * capture nothing: each fetches its singleton when called, so a new challenge or a changed setting
 * shows at the next call. UseGameServices assigns all three sets and has to run before the match
 * makes use of them.
 */
#include "scenes/MatchServices.h"

#include "audio/SoundHelper.h"
#include "audio/Commentry.h"
#include "modes/BallByBall.h"
#include "modes/ChallengeManager.h"
#include "modes/Milestones.h"
#include "modes/PowerUpData.h"

namespace {

// The match's sound, played by the game's sound player and commentator.
MatchContext::Sound MatchSound() {
    using S = MatchContext::Sound;
    S sound;
    sound.effect = [](S::Effect e) {
        SoundHelper* sh = SoundHelper::GetInstance();
        if (!sh) return;
        switch (e) {
            case S::Effect::BALL_HIT: sh->PlaySFX(SoundHelper::SFX_BALL_HIT); break;
            case S::Effect::BOWLED: sh->PlaySFX(SoundHelper::SFX_BOWLED); break;
            case S::Effect::CROWD_CHEER: sh->PlaySFX(SoundHelper::SFX_CROWD_CHEER); break;
            case S::Effect::BUTTON_CLICK: sh->PlaySFX(SoundHelper::SFX_BUTTON_CLICK); break;
        }
    };
    sound.commentary = [](S::Call c) {
        Commentry* com = Commentry::GetInstance();
        if (!com) return;
        switch (c) {
            case S::Call::OUT: com->PlayCommentry(Commentry::SOUND_OUT); break;
            case S::Call::FOUR: com->PlayCommentry(Commentry::SOUND_FOUR); break;
            case S::Call::SIX: com->PlayCommentry(Commentry::SOUND_SIX); break;
        }
    };
    sound.stopAll = [] {
        if (SoundHelper* sh = SoundHelper::GetInstance()) sh->StopAllSound();
    };
    // Everything is stopped first, so starting the crowd again does not lay a second loop over the
    // first.
    sound.crowdLoop = [] {
        SoundHelper* sh = SoundHelper::GetInstance();
        sh->StopAllSound();
        sh->PlayLoopSound(SoundHelper::BG_CROWD, false);
    };
    sound.musicOn = [] { return SoundHelper::GetInstance()->MusicEnabled(); };
    // One switch moves both the background music and the effects, while musicOn above reads back
    // the music flag alone.
    sound.setMusic = [](bool on) {
        SoundHelper* sh = SoundHelper::GetInstance();
        sh->SetEnableBgMusic(on);
        sh->SetEnableSFX(on);
    };
    sound.commentaryOn = [] { return Commentry::GetInstance()->CommentryEnable(); };
    sound.setCommentary = [](bool on) { Commentry::GetInstance()->SetEnableCommentry(on); };
    return sound;
}

MatchContext::Record MatchRecord() {
    MatchContext::Record record;
    record.ballsBowled = [] { return ChallengeManager::GetInstance()->CurrentChallenge().currentBall; };
    // Copies the figures into the match's own Score type: what the match gets is a snapshot, and
    // it has to ask again after the next ball.
    record.score = [] {
        const ChallengeManager* cm = ChallengeManager::GetInstance();
        const ChallengeManager::ChallengeDataBundle r = cm->CurrentChallenge();
        MatchContext::Score score;
        score.runsToMake = r.runsToMake;
        score.ballToFace = r.ballToFace;
        score.currentRun = r.currentRun;
        score.currentWicket = r.currentWicket;
        score.currentBall = r.currentBall;
        score.isFirstInnings = r.isFirstInnings;
        score.battingTeamId = cm->GetBattingTeamID();
        score.challengeText = cm->GetChallengeString();
        return score;
    };
    // Books one ball in two places. A four goes to UpdateScore as 4 runs, not out, and to OnBall
    // as (4, 0); a run-out after one completed run goes as 1 run and out, then as (-1, 1). The
    // mark is a local, so its address is good only during the call.
    record.countBall = [](const MatchContext::Outcome& outcome, bool hit, float angle, float reach) {
        BallMark where;
        where.hit = hit;
        where.angle = angle;
        where.reach = reach;
        ChallengeManager::GetInstance()->UpdateScore(outcome.runs, outcome.IsOut(), &where);
        // The milestones count a ball as -1 out or its runs, with the runs made before a run-out.
        Milestones::GetInstance()->OnBall(outcome.IsOut() ? -1 : outcome.runs, outcome.IsOut() ? outcome.runs : 0);
    };
    record.decided = [] { return ChallengeManager::GetInstance()->CheckChallengeComplete().isValid; };
    record.canTakeBack = [] { return ChallengeManager::GetInstance()->CanReverseLastBall(); };
    record.takeBack = [] { ChallengeManager::GetInstance()->ReverseLastBall(); };
    return record;
}

MatchContext::PowerUpStock Stock() {
    MatchContext::PowerUpStock stock;
    // The match knows a power-up by a plain int, so its numbering has to be that of PW_ID for the
    // cast to pick the right kind.
    stock.count = [](int pwid) { return PowerUpData::GetInstance()->GetPowerUpCount(static_cast<PowerUpData::PW_ID>(pwid)); };
    stock.use = [](int pwid) { PowerUpData::GetInstance()->UsedPowerUp(static_cast<PowerUpData::PW_ID>(pwid)); };
    return stock;
}
}  // namespace

void UseGameServices(MatchContext& match) {
    match.sound = MatchSound();
    match.record = MatchRecord();
    match.powerUps = Stock();
}
