/*
 * Picks the busy animation's pictures: a movie choice that differs from the last one, and the
 * Reload/Stop faces for the current half second.
 */
#include "control/shell/chrome/CBusyAnimation.h"

#include "control/shell/chrome/TitleButtonTable.h"

namespace marvik {

void CBusyAnimation::Seed(unsigned seed)
{
    m_state = seed;
    m_generator = [this] {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    };
}

int CBusyAnimation::NextMovieChoice()
{
    // 32767 / 8191 is 4, the highest choice, which only 32764 to 32767 give. A repeated 4 becomes
    // 3, and a repeated 0 becomes 2 because it cannot go lower.
    int choice = m_generator() / 8191;
    if (choice == m_lastChoice)
        choice = choice == 0 ? 2 : choice - 1;
    m_lastChoice = choice;
    return choice;
}

int CBusyAnimation::MovieFace(int choice)
{
    return choice >= 0 && choice <= 4 ? MovieFaces[choice] : MovieFaces[0];
}

CBusyAnimation::Faces CBusyAnimation::ReloadFaces(bool waiting, int timeOfDay)
{
    const int* faces = waiting ? WaitingFaces : LoadingFaces;
    const bool secondHalf = timeOfDay % 1000 >= 500;
    return { faces[secondHalf ? 1 : 0], faces[2] };
}

} // namespace marvik
