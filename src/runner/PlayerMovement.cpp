// The runner character's controller.
#include "runner/PlayerMovement.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiSystem.h"
#include "runner/AudioPlayer.h"
#include "runner/PlayerLifeStatus.h"

namespace runner {

namespace {

// Runs the character from two callbacks: the physics step tests the ground and renews the forward
// velocity, and the frame update turns a press into a jump and keeps the run sound in step. They
// share isGrounded and extraJumps: the physics step tests for the first, a grounded frame refills
// the second and a jump spends from it. canMove gates both callbacks, and stopping, freezing and
// unfreezing work through it. Landing contacts arrive separately and drive only effects and
// animation; they do not refill the jumps.
constexpr const char* kSingleJumpState = "Player_Jumping";
constexpr const char* kDoubleJumpState = "Rabbit_DoubleJump";
constexpr const char* kGroundLayer = "Foreground";

void PlaySound(const std::shared_ptr<sd::AudioClip>& clip, float volume) {
  if (AudioPlayer::instance) AudioPlayer::instance->Play(clip, volume, 1);
}

}  // namespace

void PlayerMovement::Describe(sd::TypeInfo<PlayerMovement>& t) {
  t.Field("moveSpeed", &PlayerMovement::moveSpeed)
      .Field("jumpSpeed", &PlayerMovement::jumpSpeed)
      .Field("extraJumpsValue", &PlayerMovement::extraJumpsValue)
      .Field("groundCheck", &PlayerMovement::groundCheck)
      .Field("checkRadius", &PlayerMovement::checkRadius)
      .Field("whatIsGround", &PlayerMovement::whatIsGround)
      .Field("jumpLandingEffect", &PlayerMovement::jumpLandingEffect)
      .Field("jumpSound", &PlayerMovement::jumpSound)
      .Field("jumpSoundVolume", &PlayerMovement::jumpSoundVolume)
      .Field("jumpLandingSound", &PlayerMovement::jumpLandingSound)
      .Field("jumpLandingSoundVolume", &PlayerMovement::jumpLandingSoundVolume)
      .Method("StopMovement", &PlayerMovement::StopMovement)
      .Method("StartMovement", &PlayerMovement::StartMovement)
      .Method("Freeze", &PlayerMovement::Freeze)
      .Method("Unfreeze", &PlayerMovement::Unfreeze)
      .Method("JumpOnce", &PlayerMovement::JumpOnce);
}

void PlayerMovement::Start() {
  rb = GetComponent<sd::PhysicsBody>();
  animator = GetComponent<sd::Animator>();
  runAudioSource = GetComponent<sd::AudioSource>();
  extraJumps = extraJumpsValue;
  if (!rb) sd::Log::Error("PlayerMovement: \"" + gameObject().name + "\" has no physics body");
  if (!groundCheck) sd::Log::Warning("PlayerMovement: groundCheck is not set; never grounded");
}

void PlayerMovement::StopMovement() {
  canMove = false;
  if (rb) rb->SetVelocity({0, 0});
}

void PlayerMovement::StartMovement() {
  canMove = true;
}

void PlayerMovement::Freeze() {
  frozen_ = true;
  canMove = false;
  if (rb) {
    // Has to be read before the velocity is zeroed. A second Freeze without an Unfreeze between
    // them would save zero and lose the running speed.
    velocityBeforeFreeze = rb->velocity();
    rb->SetVelocity({0, 0});
    rb->SetSimulated(false);
  }
  if (animator) animator->SetEnabled(false);
}

void PlayerMovement::Unfreeze() {
  frozen_ = false;
  const auto* life = GetComponent<PlayerLifeStatus>();
  const bool dead = life && life->ReportsDead();
  const bool held = life && life->ReportsHeld();
  // A dead character keeps canMove off and its body as it is, but its animator runs again; a held
  // living one gets canMove back while its body and animator stay off.
  if (!dead) canMove = true;
  if (rb && !dead && !held) {
    rb->SetSimulated(true);
    rb->SetVelocity(velocityBeforeFreeze);
  }
  if (animator && !held) animator->SetEnabled(true);
}

void PlayerMovement::JumpOnce() {
  if (animator) animator->SetTrigger("jump");
  if (rb) rb->SetVelocity({rb->velocity().x, jumpSpeed});
  // Set whatever extraJumpsValue says; the next grounded frame puts the count back to that value.
  extraJumps = 2;
}

void PlayerMovement::FixedUpdate() {
  if (!canMove || !rb) return;
  isGrounded = groundCheck && sd::Physics::OverlapCircle(groundCheck->position().xy(), checkRadius,
                                                         whatIsGround) != nullptr;
  // Renewed each step so that a bump does not slow the run for long, with y left to gravity and
  // jumps. The step length scales the speed: moveSpeed 400 at a 0.02 s step gives 8 units per
  // second.
  rb->SetVelocity({moveSpeed * sd::Time::fixedDeltaTime(), rb->velocity().y});
}

void PlayerMovement::Update() {
  if (!canMove) return;
  HandleJumpInput();
  UpdateRunSound();
}

void PlayerMovement::HandleJumpInput() {
  if (isGrounded) extraJumps = extraJumpsValue;
  if (!JumpAsked()) return;
  // With extraJumpsValue 2, the jump from the ground leaves 1, a press in the air leaves 0, and
  // the next press is ignored until a ground test succeeds.
  if (extraJumps >= 1) {
    Jump();
    --extraJumps;
  } else if (extraJumps == 0 && isGrounded) {
    // Lets a character without extra jumps still jump from the ground.
    Jump();
  }
}

bool PlayerMovement::JumpAsked() const {
  return JumpTap::Counts(CurrentTouches()) || SpaceKeyDown();
}

std::vector<JumpTap::Touch> PlayerMovement::CurrentTouches() const {
  std::vector<JumpTap::Touch> touches;
  for (int i = 0; i < sd::Input::touchCount(); ++i) {
    const sd::Touch touch = sd::Input::GetTouch(i);
    touches.push_back({touch.fingerId, touch.phase == sd::TouchPhase::Began,
                       sd::UiSystem::IsPointerOverUI(touch.fingerId)});
  }
  return touches;
}

bool PlayerMovement::SpaceKeyDown() const {
  return sd::Input::GetKeyDown("space");
}

void PlayerMovement::Jump() {
  // Cleared now so that the next frame's refill waits for a fresh ground test.
  isGrounded = false;
  PlaySound(jumpSound, jumpSoundVolume);
  // The current state picks the trigger: a press during Player_Jumping asks for the double jump,
  // one in another state for the plain jump.
  if (animator) animator->SetTrigger(InJumpState() ? "double_jump" : "jump");
  if (rb) rb->SetVelocity({rb->velocity().x, jumpSpeed});
}

void PlayerMovement::UpdateRunSound() {
  if (!runAudioSource) return;
  if (!isGrounded) {
    runAudioSource->Stop();
  } else if (!runAudioSource->isPlaying()) {
    // Started only when silent, since this runs every frame and must not start the sound over.
    runAudioSource->Play();
  }
}

bool PlayerMovement::InJumpState() const {
  return animator && animator->GetCurrentStateName() == kSingleJumpState;
}

void PlayerMovement::OnCollisionEnter(const sd::Collision& collision) {
  if (collision.gameObject().layer != sd::Layers::NameToLayer(kGroundLayer)) return;
  if (jumpLandingEffect) jumpLandingEffect->Play();
  PlaySound(jumpLandingSound, jumpLandingSoundVolume);
  if (!animator) return;
  const std::string state = animator->GetCurrentStateName();
  // Ground touched in another state, such as while already running, gets the effect and sound
  // above but no animation trigger.
  if (state != kSingleJumpState && state != kDoubleJumpState) return;
  // No pending jump trigger may fire after the landing.
  animator->ResetTrigger("double_jump");
  animator->ResetTrigger("jump");
  animator->SetTrigger("run");
}

}  // namespace runner
