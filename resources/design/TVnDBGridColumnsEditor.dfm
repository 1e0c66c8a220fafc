inherited VnDBGridColumnsEditor: TVnDBGridColumnsEditor
  Top = 121
  Width = 272
  Height = 232
  Caption = 'VnDBGridColumnsEditor'
  inherited ToolBar1: TToolBar
    object ToolButton6: TToolButton
      Style = tbsSeparator
      Visible = False
    end
    object ToolButton7: TToolButton
      Action = AddAllFieldsCmd
    end
    object ToolButton8: TToolButton
      Action = RestoreDefaultsCmd
    end
  end
  inherited ImageList1: TIdeImageList
    ImageNames.Strings = (
      'Collections\Add'
      'Collections\Delete'
      'Collections\MoveUp'
      'Collections\MoveDown'
      'Collections\AddAllField'
      'Collections\RestoreDefaults')
  end
  inherited ActionList1: TActionList
    inherited MoveUpCmd: TAction
      Visible = False
    end
    inherited MoveDownCmd: TAction
      Visible = False
    end
    object AddAllFieldsCmd: TAction
      Caption = 'Add All &Fields'
      Enabled = False
      Hint = 'Add All Fields'
      ImageIndex = 4
      OnExecute = AddAllFieldsClick
      OnUpdate = AddAllFieldsCmdUpdate
    end
    object RestoreDefaultsCmd: TAction
      Caption = '&Restore Defaults'
      Enabled = False
      Hint = 'Restore Defaults'
      ImageIndex = 5
      OnExecute = RestoreDefaultsClick
      OnUpdate = RestoreDefaultsCmdUpdate
    end
  end
  inherited PopupMenu1: TPopupMenu
    object N2: TMenuItem
      Caption = '-'
    end
    object AddAllFields1: TMenuItem
      Action = AddAllFieldsCmd
    end
    object RestoreDefaults1: TMenuItem
      Action = RestoreDefaultsCmd
    end
  end
end
