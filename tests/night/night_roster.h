#pragma once
// The roster the night tests load: two teams of two, Finn with no player.
inline const char* const kRoster =
    "team,team_name,place,bowler,player,average\n"
    "1,Pin Pals,1,Alice,ALICE,150\n"
    "1,Pin Pals,2,Bert,BERT,140\n"
    "2,Strikers,1,Eve,EVE,160\n"
    "2,Strikers,2,Finn,,130\n";
