// NavMeshAgent: placement on the mesh, walks planned through the crowd, and arrival.
#include "platform/nav/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/nav/nav_internal.h"

#include <DetourCommon.h>

namespace nk {

namespace {

// The game sets the same destination every frame; closer than this it is the same one.
constexpr float SAME_DESTINATION = 1e-3f;
// A destination that moves (a chase) is planned again once it is further than this share of the
// agent's radius from the planned one, and at most every REPLAN_INTERVAL seconds; further than
// NEW_GOAL metres it is a new goal, planned at once.
constexpr float REPLAN_RADIUS_SHARE = 0.25f;
constexpr float REPLAN_INTERVAL = 0.25f;
constexpr float NEW_GOAL = 1.5f;
// The crowd slows down towards the target without ever stopping; this close counts as there.
constexpr float ARRIVE_EPSILON = 0.05f;
// The object moved by more than this since the agent last put it: someone else moved it.
constexpr float OUTSIDE_MOVE = 1e-3f;
constexpr float TURN_MIN_SPEED = 0.1f;
// Two agents this much closer than their radii allow are pressed together.
constexpr float TOUCHING = 1.2f;
// Near its goal, slower than this share of its speed for this long: held up by others.
constexpr float STALL_SPEED = 0.25f;
constexpr float STALL_TIME = 0.25f;
// Held up by neighbours this close (in summed radii) for JAM_PATIENCE seconds per priority band,
// an agent walks on without avoiding them for JAM_PUSH_TIME; near its goal the arrival rules
// decide instead.
constexpr float JAM_REACH = 2.0f;
constexpr float JAM_PATIENCE = 0.5f;
constexpr float JAM_PUSH_TIME = 1.5f;
constexpr float JAM_GOAL_RADII = 4.0f;
// Faster than PIN_SPEED of its speed for PIN_TIME seconds, yet no further from where that began
// than PIN_SHARE of the way walked (plus PIN_SLACK metres): pinned on a corner of the mesh; it
// steps PIN_STEP metres into its polygon.
constexpr float PIN_SPEED = 0.3f;
constexpr float PIN_SHARE = 0.2f;
constexpr float PIN_SLACK = 0.05f;
constexpr float PIN_TIME = 0.5f;
constexpr float PIN_STEP = 0.1f;
// Put on the mesh further than SNAPPED metres from where it was, an agent whose first plan
// cannot reach its goal looks for floor that can, on rings STAND_STEP apart round that spot.
constexpr float SNAPPED = 0.05f;
constexpr float STAND_STEP = 0.3f;
constexpr int STAND_DIRECTIONS = 16;
// The strongest push away from neighbours, as a share of the agent's speed (least important).
constexpr float MAX_SEPARATION_SHARE = 0.5f;

int BandOf(int priority) {
  return std::clamp(priority, 0, 99) * navdetail::PRIORITY_BANDS / 100;
}

dtCrowdAgentParams MakeParams(const NavMeshAgent& a, const NavSettings& s, bool pushing, bool standing) {
  const float radius = std::clamp(a.radius, 0.05f, std::max(s.maxAgentRadius, s.agentRadius));
  if (standing) {
    dtCrowdAgentParams p = navdetail::HolderParams(radius, a.height);
    p.userData = const_cast<NavMeshAgent*>(&a);
    return p;
  }
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof p);
  p.userData = const_cast<NavMeshAgent*>(&a);
  p.radius = radius;
  p.height = std::max(a.height, 0.1f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.maxSpeed = a.isStopped ? 0.0f : std::max(a.speed, 0.0f);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  // Pushing through a jam it steers straight on; the crowd still keeps the bodies apart.
  if (!pushing) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  const int band = BandOf(a.avoidancePriority);
  p.obstacleAvoidanceType = static_cast<unsigned char>(band);
  // The less important keep their distance from the others and so give way. The push is a
  // share of the agent's own speed: as strong as the walk, it would hold two walkers apart
  // face to face for good (within the collision range, metres off).
  p.separationWeight = MAX_SEPARATION_SHARE * p.maxSpeed * static_cast<float>(band) /
                       static_cast<float>(navdetail::PRIORITY_BANDS - 1);
  p.queryFilterType = 0;
  return p;
}

// Along the path to its end. The crowd steers by the next few corners only; when they stop
// short of the end, the straight line on from the last one can cut through walls and say the
// way is shorter than it is, and longer again once the walk reveals the corners round the wall.
// So then the whole corridor is pulled straight.
float PathRemaining(const dtCrowdAgent& ag, const dtNavMeshQuery& query) {
  Vector3 at = navdetail::Vec(ag.npos);
  float d = 0;
  for (int i = 0; i < ag.ncorners; ++i) {
    Vector3 c = navdetail::Vec(&ag.cornerVerts[i * 3]);
    d += glm::length(c - at);
    at = c;
  }
  if (ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return d;
  const dtPathCorridor& corridor = ag.corridor;
  float verts[navdetail::MAX_PATH_POLYS * 3];
  int n = 0;
  if (dtStatusFailed(query.findStraightPath(ag.npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                            verts, nullptr, nullptr, &n, navdetail::MAX_PATH_POLYS)) ||
      n == 0)
    return d + glm::length(navdetail::Vec(corridor.getTarget()) - at);
  at = navdetail::Vec(ag.npos);
  d = 0;
  for (int i = 0; i < n; ++i) {
    Vector3 c = navdetail::Vec(&verts[i * 3]);
    d += glm::length(c - at);
    at = c;
  }
  // A corridor cut short by the buffer goes on straight.
  return d + glm::length(navdetail::Vec(corridor.getTarget()) - at);
}

}  // namespace

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
  t.Default("speed", &NavMeshAgent::speed);
  t.Default("acceleration", &NavMeshAgent::acceleration);
  t.Default("angularSpeed", &NavMeshAgent::angularSpeed);
  t.Default("stoppingDistance", &NavMeshAgent::stoppingDistance);
  t.Default("avoidancePriority", &NavMeshAgent::avoidancePriority);
  t.Default("radius", &NavMeshAgent::radius);
  t.Default("height", &NavMeshAgent::height);
  t.Default("baseOffset", &NavMeshAgent::baseOffset);
  t.Default("isStopped", &NavMeshAgent::isStopped);
  t.Default("updateRotation", &NavMeshAgent::updateRotation);
  t.ReadOnly("isOnNavMesh", &NavMeshAgent::isOnNavMesh);
  t.ReadOnly("hasPath", &NavMeshAgent::hasPath);
  t.ReadOnly("pathPending", &NavMeshAgent::pathPending);
  t.ReadOnly("remainingDistance", &NavMeshAgent::remainingDistance);
  t.ReadOnly("velocity", &NavMeshAgent::velocity);
  t.ReadOnly("destination", &NavMeshAgent::destination);
  t.Method("ResetPath", &NavMeshAgent::ResetPath);
}
NK_REGISTER_COMPONENT(NavMeshAgent)

NavigationWorld* NavMeshAgent::Service() const {
  World* w = gameObject() ? gameObject()->world() : nullptr;
  return w ? w->FindService<NavigationWorld>() : nullptr;
}

void NavMeshAgent::OnEnable() {
  if (World* w = gameObject()->world()) w->Service<NavigationWorld>().RegisterAgent(this);
}

void NavMeshAgent::OnDisable() {
  if (NavigationWorld* s = Service()) s->UnregisterAgent(this);
}

Vector3 NavMeshAgent::Feet() const { return transform()->position() - Vector3(0, baseOffset, 0); }

bool NavMeshAgent::MovedFromOutside() const {
  return glm::length(transform()->position() - rt_.written) > OUTSIDE_MOVE;
}

void NavMeshAgent::WriteTransform(const Vector3& meshPos) {
  transform()->SetPosition(meshPos + Vector3(0, baseOffset, 0));
  rt_.written = transform()->position();
}

bool NavMeshAgent::Place(NavigationWorld::Impl& impl, const Vector3& p, bool writeTransform) {
  LeaveCrowd(impl);
  rt_.velocity = Vector3(0);
  rt_.written = transform()->position();
  if (!impl.built()) {
    rt_.onMesh = false;
    return false;
  }
  const float d = impl.settings.placementDistance;
  Vector3 nearest;
  if (!impl.FindNearest(p, Vector3(d), &nearest) || glm::length(nearest - p) > d) {
    rt_.onMesh = false;
    return false;
  }
  rt_.onMesh = true;
  rt_.meshPosition = nearest;
  // Put beside where it was (getting up inside carved furniture): the nearest floor may be a
  // pocket between the pieces; the first plan from here is checked for a way out.
  rt_.snapped = math::HorizontalDistance(nearest, p) > SNAPPED;
  rt_.snappedFrom = p;
  if (writeTransform) WriteTransform(nearest);
  return true;
}

bool NavMeshAgent::EnterCrowd(NavigationWorld::Impl& impl) {
  if (rt_.crowdIndex >= 0) return true;
  if (!impl.crowd) return false;
  rt_.heldUp = 0;
  rt_.pushing = 0;
  rt_.pinned = 0;
  rt_.pinWalked = 0;
  rt_.pinFrom = rt_.meshPosition;
  rt_.standing = false;
  dtCrowdAgentParams p = MakeParams(*this, impl.settings, false, false);
  int idx = impl.crowd->addAgent(navdetail::Ptr(rt_.meshPosition), &p);
  // Walkers come first: one standing at its goal makes room.
  if (idx < 0 && FreeCrowdSlot(impl)) idx = impl.crowd->addAgent(navdetail::Ptr(rt_.meshPosition), &p);
  if (idx < 0) {
    // Asked again every frame by the game: said once until there is room again.
    if (!impl.crowdFullWarned)
      Log::Warning("nav", "the crowd is full (" + std::to_string(impl.settings.maxAgents) + " walking agents); " +
                              gameObject()->Path() + " and others wait");
    impl.crowdFullWarned = true;
    return false;
  }
  impl.crowdFullWarned = false;
  rt_.crowdIndex = idx;
  SendParams(impl, true);
  return true;
}

void NavMeshAgent::LeaveCrowd(NavigationWorld::Impl& impl) {
  if (rt_.crowdIndex >= 0 && impl.crowd) impl.crowd->removeAgent(rt_.crowdIndex);
  rt_.crowdIndex = -1;
  rt_.standing = false;
  rt_.velocity = Vector3(0);
}

bool NavMeshAgent::FreeCrowdSlot(NavigationWorld::Impl& impl) {
  for (const Ref<NavMeshAgent>& r : impl.agents)
    if (NavMeshAgent* a = r.Get(); a && a->rt_.standing) {
      a->LeaveCrowd(impl);
      return true;
    }
  return false;
}

void NavMeshAgent::Stand(NavigationWorld::Impl& impl) {
  // It stays in the crowd where it stopped, with no walk of its own, so the others steer round
  // it; the crowd's pushes do not move it.
  if (rt_.crowdIndex < 0 || !impl.crowd) return;
  impl.crowd->resetMoveTarget(rt_.crowdIndex);
  rt_.standing = true;
  rt_.velocity = Vector3(0);
  SendParams(impl, true);
}

void NavMeshAgent::SendParams(NavigationWorld::Impl& impl, bool force) {
  if (rt_.crowdIndex < 0) return;
  dtCrowdAgentParams p = MakeParams(*this, impl.settings, rt_.pushing > 0, rt_.standing);
  const int band = p.obstacleAvoidanceType;
  if (!force && p.maxSpeed == rt_.sentSpeed && p.maxAcceleration == rt_.sentAccel && p.radius == rt_.sentRadius &&
      p.height == rt_.sentHeight && band == rt_.sentBand && p.updateFlags == rt_.sentFlags)
    return;
  impl.crowd->updateAgentParameters(rt_.crowdIndex, &p);
  rt_.sentSpeed = p.maxSpeed;
  rt_.sentAccel = p.maxAcceleration;
  rt_.sentRadius = p.radius;
  rt_.sentHeight = p.height;
  rt_.sentBand = band;
  rt_.sentFlags = p.updateFlags;
}

bool NavMeshAgent::RequestTarget(NavigationWorld::Impl& impl) {
  const float d = impl.settings.destinationSearchDistance;
  Vector3 target;
  dtPolyRef ref = impl.FindNearest(rt_.destination, Vector3(d), &target);
  if (!ref) return false;
  if (!EnterCrowd(impl)) return false;
  if (rt_.standing) {
    rt_.standing = false;
    SendParams(impl, true);
  }
  impl.crowd->requestMoveTarget(rt_.crowdIndex, ref, navdetail::Ptr(target));
  rt_.target = target;
  rt_.settled = false;
  rt_.stalled = 0;
  rt_.remaining = glm::length(target - rt_.meshPosition);
  rt_.planned = rt_.destination;
  rt_.plannedAt = impl.world.time().time;
  ++rt_.pathRequests;
  ++impl.pathRequests;
  return true;
}

NavMeshAgent::Replan NavMeshAgent::ReplanFor(const NavigationWorld::Impl& impl, const Vector3& point) const {
  // Without a plan in force (none yet, or it was dropped) there is nothing to keep.
  if (!rt_.hasDestination || (rt_.crowdIndex < 0 && !rt_.settled)) return Replan::Now;
  const float moved = glm::length(point - rt_.planned);
  if (moved <= std::max(SAME_DESTINATION, REPLAN_RADIUS_SHARE * radius)) return Replan::Keep;
  if (moved > NEW_GOAL || impl.world.time().time - rt_.plannedAt >= REPLAN_INTERVAL) return Replan::Now;
  return Replan::Later;
}

bool NavMeshAgent::SetDestination(const Vector3& point) {
  NavigationWorld* s = Service();
  if (!s || !isActiveAndEnabled() || !s->impl().built()) return false;
  NavigationWorld::Impl& impl = s->impl();
  BeforeCrowd(impl);  // catch up with a move made since the navigation phase
  if (!rt_.onMesh) return false;
  const Replan replan = ReplanFor(impl, point);
  if (replan != Replan::Now) {
    // The plan in force stands for now; a move that matters is planned once it is due.
    rt_.destination = point;
    return true;
  }
  const Vector3 previous = rt_.destination;
  const bool had = rt_.hasDestination;
  rt_.destination = point;
  rt_.hasDestination = true;
  if (RequestTarget(impl)) return true;
  rt_.destination = previous;
  rt_.hasDestination = had;
  return false;
}

Vector3 NavMeshAgent::destination() const {
  if (rt_.hasDestination) return rt_.destination;
  return gameObject() ? Feet() : Vector3(0);
}

bool NavMeshAgent::Warp(const Vector3& point) {
  NavigationWorld* s = Service();
  if (!s || !isActiveAndEnabled() || !s->impl().built()) return false;
  NavigationWorld::Impl& impl = s->impl();
  const float d = impl.settings.placementDistance;
  Vector3 nearest;
  if (!impl.FindNearest(point, Vector3(d), &nearest) || glm::length(nearest - point) > d) return false;
  rt_.hasDestination = false;
  rt_.settled = false;
  rt_.remaining = 0;
  return Place(impl, point, true);
}

void NavMeshAgent::ResetPath() {
  if (NavigationWorld* s = Service()) {
    NavigationWorld::Impl& impl = s->impl();
    if (rt_.crowdIndex >= 0 && impl.crowd) impl.crowd->resetMoveTarget(rt_.crowdIndex);
    LeaveCrowd(impl);
  }
  rt_.hasDestination = false;
  rt_.settled = false;
  rt_.remaining = 0;
}

bool NavMeshAgent::hasPath() const {
  if (rt_.crowdIndex < 0) return false;
  NavigationWorld* s = Service();
  if (!s || !s->impl().crowd) return false;
  const dtCrowdAgent* ag = s->impl().crowd->getAgent(rt_.crowdIndex);
  return ag && ag->active && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
  if (rt_.crowdIndex < 0) return false;
  NavigationWorld* s = Service();
  if (!s || !s->impl().crowd) return false;
  const dtCrowdAgent* ag = s->impl().crowd->getAgent(rt_.crowdIndex);
  return ag && ag->active &&
         (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
          ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
          ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

float NavMeshAgent::remainingDistance() const { return rt_.hasDestination ? rt_.remaining : 0.0f; }

void NavMeshAgent::BeforeCrowd(NavigationWorld::Impl& impl) {
  if (MovedFromOutside()) {
    // Someone else put the object somewhere: the agent follows it onto the mesh there. An agent
    // that was off the mesh gets back on when its object is brought near it; one standing,
    // nudged within reach of its goal (a glide onto its post), stands where it was put.
    const bool walking = rt_.crowdIndex >= 0 && !rt_.standing;
    const bool standing =
        rt_.standing && math::HorizontalDistance(Feet(), rt_.target) <= stoppingDistance + 2 * radius;
    if (!Place(impl, Feet(), false)) return;
    if (!standing) {
      rt_.settled = false;
      if (walking && rt_.hasDestination) RequestTarget(impl);
      return;
    }
    if (EnterCrowd(impl)) Stand(impl);
  }
  if (rt_.standing && !impl.HoldInCrowd(rt_.crowdIndex, rt_.meshPosition, Vector3(0))) LeaveCrowd(impl);
  if (rt_.crowdIndex >= 0) SendParams(impl, false);
  // A destination that moved since the last plan, asked for while a new plan was not yet due.
  if (rt_.onMesh && rt_.hasDestination && (rt_.crowdIndex >= 0 || rt_.settled) &&
      ReplanFor(impl, rt_.destination) == Replan::Now && !RequestTarget(impl))
    rt_.destination = rt_.planned;
}

void NavMeshAgent::Turn(float dt) {
  Vector3 v(rt_.velocity.x, 0, rt_.velocity.z);
  if (glm::length(v) < TURN_MIN_SPEED || angularSpeed <= 0 || dt <= 0) return;
  const float want = std::atan2(v.x, v.z) * math::RAD2DEG;
  const float have = transform()->eulerAngles().y;
  const float step = angularSpeed * dt;
  const float turn = std::clamp(math::DeltaAngle(have, want), -step, step);
  transform()->SetRotation(math::Euler(0, have + turn, 0));
}

void NavMeshAgent::AfterCrowd(NavigationWorld::Impl& impl, float dt) {
  if (rt_.crowdIndex < 0) return;
  const dtCrowdAgent* ag = impl.crowd->getAgent(rt_.crowdIndex);
  if (!ag || !ag->active || ag->state == DT_CROWDAGENT_STATE_INVALID) {
    // The mesh under it went away (a carve, a rebuild) with nothing near to stand on.
    LeaveCrowd(impl);
    rt_.onMesh = false;
    return;
  }
  if (rt_.standing) return;
  rt_.meshPosition = navdetail::Vec(ag->npos);
  rt_.velocity = navdetail::Vec(ag->vel);
  WriteTransform(rt_.meshPosition);
  if (Pinned(dt) && Unpin(impl)) return;
  if (updateRotation) Turn(dt);
  rt_.remaining = PathRemaining(*ag, *impl.query);

  if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
    rt_.settled = true;
    rt_.remaining = 0;
    LeaveCrowd(impl);
    return;
  }
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
  if (rt_.snapped) {
    rt_.snapped = false;
    if (ag->partial && StandWhereTheWayLeads(impl, ag->targetRef, navdetail::Vec(ag->targetPos))) return;
  }
  const bool atLastCorner = ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
  WatchForJam(impl, *ag, atLastCorner, dt);
  // The crowd never stops an agent and agents left in it jam around a shared target, so an
  // arrived agent stands outside it.
  if (!atLastCorner) {
    rt_.stalled = 0;
    return;
  }
  bool there = rt_.remaining <= std::max(stoppingDistance, ARRIVE_EPSILON);
  if (!there && rt_.remaining <= stoppingDistance + 2 * ag->params.radius) {
    // Agents sharing a goal cannot all stand on it. Close to it, one pressed against another,
    // or held up by the others for a moment, is there.
    for (int i = 0; i < ag->nneis && !there; ++i) {
      const dtCrowdAgent* n = impl.crowd->getAgent(ag->neis[i].idx);
      there = n && n->active && Touching(*ag, *n);
    }
    const bool slow = glm::length(rt_.velocity) < STALL_SPEED * std::max(speed, 0.0f);
    rt_.stalled = (slow && !isStopped) ? rt_.stalled + dt : 0.0f;
    there = there || rt_.stalled >= STALL_TIME;
  } else {
    rt_.stalled = 0;
  }
  if (!there) return;
  rt_.settled = true;
  // An arrived agent stands where it stopped, in the others' way as a body is. Agents sharing a
  // goal would wall it off from each other that way and jam round it, so one that stopped
  // against another going to the same place steps out of the crowd instead.
  bool crowdedGoal = false;
  for (int i = 0; i < ag->nneis && !crowdedGoal; ++i) {
    const dtCrowdAgent* n = impl.crowd->getAgent(ag->neis[i].idx);
    const NavMeshAgent* other = n && n->active ? static_cast<const NavMeshAgent*>(n->params.userData) : nullptr;
    crowdedGoal = other && Touching(*ag, *n) && SharesGoal(*ag, *n, *other);
  }
  if (crowdedGoal) LeaveCrowd(impl);
  else Stand(impl);
}

bool NavMeshAgent::Touching(const dtCrowdAgent& a, const dtCrowdAgent& b) {
  return dtVdist2D(a.npos, b.npos) < (a.params.radius + b.params.radius) * TOUCHING;
}

bool NavMeshAgent::SharesGoal(const dtCrowdAgent& a, const dtCrowdAgent& b, const NavMeshAgent& other) const {
  const float reach = a.params.radius + b.params.radius;
  if (math::HorizontalDistance(other.rt_.target, rt_.target) < reach) return other.rt_.hasDestination;
  // Standing on the goal itself, whatever it came for.
  return other.rt_.standing && math::HorizontalDistance(navdetail::Vec(b.npos), rt_.target) < reach;
}

bool NavMeshAgent::StandWhereTheWayLeads(NavigationWorld::Impl& impl, unsigned int goalRef, const Vector3& goal) {
  // Rings round the spot it was put down from, nearest first: the first floor from which the
  // whole way to the goal is open.
  const float reach = impl.settings.placementDistance;
  for (float r = STAND_STEP; r <= reach + 1e-3f; r += STAND_STEP) {
    for (int i = 0; i < STAND_DIRECTIONS; ++i) {
      const float a = 2.0f * math::PI * static_cast<float>(i) / static_cast<float>(STAND_DIRECTIONS);
      const Vector3 p = rt_.snappedFrom + Vector3(std::sin(a), 0, std::cos(a)) * r;
      Vector3 at;
      const dtPolyRef ref = impl.FindNearest(p, Vector3(STAND_STEP, impl.settings.agentMaxClimb + 0.5f, STAND_STEP), &at);
      if (!ref || math::HorizontalDistance(at, p) > STAND_STEP) continue;
      dtPolyRef path[navdetail::MAX_PATH_POLYS];
      int n = 0;
      const dtStatus st = impl.query->findPath(ref, goalRef, navdetail::Ptr(at), navdetail::Ptr(goal), &impl.filter, path,
                                               &n, navdetail::MAX_PATH_POLYS);
      if (dtStatusFailed(st) || dtStatusDetail(st, DT_PARTIAL_RESULT) || n == 0 || path[n - 1] != goalRef) continue;
      LeaveCrowd(impl);
      rt_.meshPosition = at;
      WriteTransform(at);
      RequestTarget(impl);
      return true;
    }
  }
  return false;
}

bool NavMeshAgent::Pinned(float dt) {
  // Walking at speed without getting anywhere: the agent sits on a corner of the mesh's edge
  // and its steering points off the mesh from there. Judged over a stretch of its walk, as the
  // crowd jiggles it on the spot.
  const float speedNow = glm::length(Vector3(rt_.velocity.x, 0, rt_.velocity.z));
  const bool going = speedNow > PIN_SPEED * std::max(speed, 0.0f) && !isStopped;
  if (!going || math::HorizontalDistance(rt_.pinFrom, rt_.meshPosition) > PIN_SHARE * rt_.pinWalked + PIN_SLACK) {
    rt_.pinFrom = rt_.meshPosition;
    rt_.pinWalked = 0;
    rt_.pinned = 0;
    return false;
  }
  rt_.pinned += dt;
  rt_.pinWalked += speedNow * dt;
  return rt_.pinned >= PIN_TIME;
}

bool NavMeshAgent::Unpin(NavigationWorld::Impl& impl) {
  // A step into the polygon it stands on, and the walk planned again from there.
  const dtCrowdAgent* ag = impl.crowd->getAgent(rt_.crowdIndex);
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (!ag || dtStatusFailed(impl.mesh->getTileAndPolyByRef(ag->corridor.getFirstPoly(), &tile, &poly))) return false;
  Vector3 centre(0);
  for (int i = 0; i < poly->vertCount; ++i) centre += navdetail::Vec(&tile->verts[poly->verts[i] * 3]);
  centre /= static_cast<float>(std::max<int>(1, poly->vertCount));
  Vector3 step = centre - rt_.meshPosition;
  step.y = 0;
  const float len = glm::length(step);
  if (len < 1e-4f) return false;
  const Vector3 to = rt_.meshPosition + step * (std::min(len, PIN_STEP) / len);
  Vector3 nearest;
  if (!impl.FindNearest(to, Vector3(PIN_STEP), &nearest)) return false;
  rt_.pinned = 0;
  rt_.pinWalked = 0;
  LeaveCrowd(impl);
  rt_.meshPosition = nearest;
  WriteTransform(nearest);
  if (rt_.hasDestination) RequestTarget(impl);
  return true;
}

void NavMeshAgent::WatchForJam(NavigationWorld::Impl& impl, const dtCrowdAgent& ag, bool atLastCorner, float dt) {
  // Avoidance alone can hold walkers face to face for good where the way narrows (a doorway,
  // a lamp post on the pavement): each keeps finding the other in its way. One held up by
  // others for a while walks on through them for a moment, the more important sooner.
  if (rt_.pushing > 0) {
    rt_.pushing = std::max(0.0f, rt_.pushing - dt);
    rt_.heldUp = 0;
    return;
  }
  const bool nearGoal = atLastCorner && rt_.remaining <= stoppingDistance + JAM_GOAL_RADII * ag.params.radius;
  // Only walkers can give way: one held up by a body standing still (an agent at its post,
  // the player) waits or goes round instead of pushing through it.
  bool crowded = false;
  for (int i = 0; i < ag.nneis && !crowded; ++i) {
    const dtCrowdAgent* n = impl.crowd->getAgent(ag.neis[i].idx);
    crowded = n && n->active && n->targetState != DT_CROWDAGENT_TARGET_NONE &&
              dtVdist2D(ag.npos, n->npos) < (ag.params.radius + n->params.radius) * JAM_REACH;
  }
  // Headway along the way to its next corner: dodging sideways or backing off counts as none.
  float headway = glm::length(rt_.velocity);
  if (ag.ncorners > 0) {
    Vector3 to = navdetail::Vec(ag.cornerVerts) - rt_.meshPosition;
    to.y = 0;
    if (glm::length(to) > 1e-3f) headway = glm::dot(rt_.velocity, glm::normalize(to));
  }
  const bool slow = headway < STALL_SPEED * std::max(speed, 0.0f);
  if (!slow || !crowded || nearGoal || isStopped || speed <= 0) {
    rt_.heldUp = 0;
    return;
  }
  rt_.heldUp += dt;
  const float patience = JAM_PATIENCE * static_cast<float>(1 + BandOf(avoidancePriority));
  if (rt_.heldUp >= patience) rt_.pushing = JAM_PUSH_TIME;
}

std::string NavMeshAgent::DescribeWalk() const {
  auto xz = [](const Vector3& v) {
    char b[48];
    std::snprintf(b, sizeof b, "(%.2f %.2f)", static_cast<double>(v.x), static_cast<double>(v.z));
    return std::string(b);
  };
  std::string out = rt_.onMesh ? "on the mesh at " + xz(rt_.meshPosition) : std::string("off the mesh");
  if (rt_.hasDestination) out += ", to " + xz(rt_.destination) + " (mesh " + xz(rt_.target) + ")";
  if (rt_.settled) out += rt_.standing ? ", standing" : ", settled";
  NavigationWorld* s = Service();
  dtCrowd* crowd = s ? s->impl().crowd.get() : nullptr;
  const dtCrowdAgent* ag = crowd && rt_.crowdIndex >= 0 ? crowd->getAgent(rt_.crowdIndex) : nullptr;
  if (!ag) return out + ", not walking";
  char b[160];
  std::snprintf(b, sizeof b, ", walking: state %d target %d speed %.2f of %.2f, corridor %d polys, corners",
                ag->state, ag->targetState, static_cast<double>(glm::length(rt_.velocity)),
                static_cast<double>(ag->params.maxSpeed), ag->corridor.getPathCount());
  out += b;
  for (int i = 0; i < ag->ncorners; ++i) out += " " + xz(navdetail::Vec(&ag->cornerVerts[i * 3]));
  if (ag->nneis > 0) {
    out += ", near";
    for (int i = 0; i < ag->nneis; ++i) {
      const dtCrowdAgent* n = crowd->getAgent(ag->neis[i].idx);
      if (n) out += " " + xz(navdetail::Vec(n->npos));
    }
  }
  return out;
}

void NavMeshAgent::OnMeshCleared(NavigationWorld::Impl&) {
  // The crowd it was in is gone with the old mesh.
  rt_.crowdIndex = -1;
  rt_.standing = false;
  rt_.onMesh = false;
  rt_.velocity = Vector3(0);
}

void NavMeshAgent::OnMeshRebuilt(NavigationWorld::Impl& impl) {
  rt_.crowdIndex = -1;
  if (!Place(impl, Feet(), true)) return;
  if (rt_.hasDestination && !rt_.settled) RequestTarget(impl);
}

}  // namespace nk
