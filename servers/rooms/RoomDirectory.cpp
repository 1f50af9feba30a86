#include "servers/rooms/RoomDirectory.h"

namespace servers {
namespace {

constexpr u32 kFirstRoomNumber = 100000;
constexpr u32 kRoomNumbers = 900000;
constexpr std::size_t kMaxRooms = 1000;

/// By face: a woman, a man, a woman and so on.
constexpr std::array kComputerNames{"电脑小梅", "电脑阿强", "电脑兰姐", "电脑老周", "电脑幺妹", "电脑大刘"};

std::vector<Player> signInComputers(Store& store) {
    std::vector<Player> computers;
    for (u32 face = 0; face < kComputerNames.size(); ++face) {
        computers.push_back(store.signIn(kComputerAccount + std::to_string(face),
                                         Profile::withFace(kComputerNames[face], face), 0));
    }
    return computers;
}

} // namespace

RoomDirectory::RoomDirectory(const RoomOptions& options, Store& store, Dealer& dealer)
    : m_computers(signInComputers(store)), m_services{options, store, dealer, m_computers} {}

u32 RoomDirectory::reserve(u32 userId, u16 kind) {
    u32 number = 0;
    do {
        number = kFirstRoomNumber + m_services.dealer.below(kRoomNumbers);
    } while (isInUse(number));
    m_reservations[userId] = {number, kind};
    return number;
}

std::optional<u16> RoomDirectory::reservedKind(u32 userId, u32 number) const {
    const auto found = m_reservations.find(userId);
    const bool matches = found != m_reservations.end() && found->second.number == number;
    return matches ? std::optional(found->second.kind) : std::nullopt;
}

Room* RoomDirectory::open(const Room::Terms& terms) {
    if (m_rooms.size() >= kMaxRooms) {
        return nullptr;
    }
    m_reservations.erase(terms.entry.ownerId);
    return m_rooms.emplace(terms.entry.number, std::make_unique<Room>(m_services, terms)).first->second.get();
}

Room* RoomDirectory::find(u32 number) const {
    const auto found = m_rooms.find(number);
    return found == m_rooms.end() || found->second->isClosed() ? nullptr : found->second.get();
}

std::optional<RoomDirectory::Place> RoomDirectory::placeOf(u32 userId) const {
    for (const auto& [number, room] : m_rooms) {
        if (const auto chair = room->seating().chairOf(userId); chair && !room->isClosed()) {
            return Place{room.get(), *chair};
        }
    }
    return std::nullopt;
}

void RoomDirectory::advance(Seconds elapsed) {
    for (const auto& [number, room] : m_rooms) {
        room->advance(elapsed);
    }
    std::erase_if(m_rooms, [](const auto& entry) { return entry.second->isClosed(); });
}

bool RoomDirectory::isInUse(u32 number) const {
    const auto reserves = [number](const auto& entry) { return entry.second.number == number; };
    return m_rooms.contains(number) || std::ranges::any_of(m_reservations, reserves);
}

} // namespace servers
