// placeholder until the game's core lands
