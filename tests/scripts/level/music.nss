# The music player: one for the whole run; the HUD's music button switches between two tracks.
load Level1
frames 1
expect sound._instance "Music"
expect @Music.AudioSource.clip "Song1"
expect @Music.AudioSource.isPlaying true
run 2

# Level2 brings a second player, which removes itself; the first plays on without a break.
load Level2
frames 2
expect @Marker.active true
find Music                             # just the one
expect sound._instance "Music"
expect @Music.AudioSource.isPlaying true
expect @Music.AudioSource.time 2.5 within 0.49   # past the 2 seconds of Level1: not restarted

# PlayMusic while the music plays changes nothing.
load Level1
frames 2
set @Music.AudioSource.clip "Song2"
call @Music.AudioSource.Play
run 1
call sound.PlayMusic
expect @Music.AudioSource.clip "Song2"
expect @Music.AudioSource.time 1

# On a fresh store the first press saves 1 and plays the HUD's second track from its start.
press MusicButton
expect Pref.sound 1
expect @Music.AudioSource.clip "HudSong2"
expect @Music.AudioSource.isPlaying true
expect @Music.AudioSource.time 0
run 1
press MusicButton
expect Pref.sound 0
expect @Music.AudioSource.clip "HudSong1"
expect @Music.AudioSource.isPlaying true
expect @Music.AudioSource.time 0

# Pause stops the music; resume starts the current clip again from its beginning.
run 1
press PauseButton
expect @Music.AudioSource.isPlaying false
run 1
press ResumeButton
expect @Music.AudioSource.isPlaying true
expect @Music.AudioSource.clip "HudSong1"
expect @Music.AudioSource.time 0

# A stored value other than 0 or 1 makes the button do nothing.
pref sound 7
run 1
press MusicButton
expect @Music.AudioSource.clip "HudSong1"
expect @Music.AudioSource.time 1
expect Pref.sound 7
